// The notification popups: size and place, stacking, time on screen, click.
#include "widgets/PopupNotifier.h"
#include "widgets/PopupWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

class TestPopup : public QObject {
    Q_OBJECT
private slots:
    void slidesInAtTheCornerWithoutTakingTheFocus()
    {
        PopupNotifier n;
        n.text = "수신대기 중인 목록 선택후 \r수신확인 버튼을 눌러주세요 ";
        PopupWindow *p = n.show();
        QCOMPARE(p->size(), QSize(200, 121));
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(p->restingPosition(), QPoint(area.right() + 1 - 16 - 200, area.bottom() + 1 - 2 - 121));
        QVERIFY(p->pos().y() > p->restingPosition().y()); // starts below, slides up
        QTRY_COMPARE(p->pos(), p->restingPosition());
        QVERIFY(p->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(p->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
        QVERIFY(p->testAttribute(Qt::WA_ShowWithoutActivating));
        QCOMPARE(p->text(), n.text);
        QVERIFY(!p->grab().isNull());
    }

    void stacksBesideThoseOnScreen()
    {
        PopupNotifier n;
        PopupWindow *first = n.show();
        PopupWindow *second = n.show();
        QCOMPARE(second->restingPosition(), first->restingPosition() - QPoint(200 + 2, 0));
        QCOMPARE(n.popups().size(), 2);
        // A place that frees up is taken again.
        QTest::mouseClick(first, Qt::LeftButton);
        QTRY_COMPARE(n.popups().size(), 1);
        PopupWindow *third = n.show();
        QCOMPARE(third->restingPosition(), QPoint(second->restingPosition().x() + 202, second->restingPosition().y()));
    }

    // One popup at a time: a new text goes into the popup on screen, its
    // time on screen starting again; closing slides every popup away.
    void updatedInPlaceNeverStacked()
    {
        PopupNotifier n;
        n.timeoutSeconds = 2;
        n.text = "one";
        QPointer<PopupWindow> first = n.showInPlace();
        QTest::qWait(1200);
        n.text = "two";
        QCOMPARE(n.showInPlace(), first.data());
        QCOMPARE(n.popups().size(), 1);
        QCOMPARE(first->text(), QStringLiteral("two"));
        QTest::qWait(1200); // past the first time on screen: still there
        QVERIFY(!first.isNull() && !first->isSlidingOut());
        n.closeAll();
        QVERIFY(n.popups().isEmpty());
        QTRY_VERIFY(first.isNull());
        // The next one opens in the corner again.
        PopupWindow *next = n.showInPlace();
        QCOMPARE(n.popups().size(), 1);
        QCOMPARE(next->text(), QStringLiteral("two"));
    }

    void slidesAwayAfterItsTime()
    {
        PopupNotifier n;
        n.timeoutSeconds = 1;
        QPointer<PopupWindow> p = n.show();
        QTRY_VERIFY_WITH_TIMEOUT(p.isNull(), 5000);
        QVERIFY(n.popups().isEmpty());
    }

    // A popup that slides out is no longer the notifier's: it finishes its
    // slide on its own even when the notifier (and its window) went first.
    void slideOutOutlivesItsNotifier()
    {
        auto n = std::make_unique<PopupNotifier>();
        QPointer<PopupWindow> p = n->show();
        n->closeAll();
        QVERIFY(p && p->isSlidingOut());
        n.reset();
        QTRY_VERIFY_WITH_TIMEOUT(p.isNull(), 5000);
    }

    void clickReportsAndCloses()
    {
        PopupNotifier n;
        QSignalSpy clicked(&n, &PopupNotifier::clicked);
        QPointer<PopupWindow> p = n.show();
        QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(150, 100));
        QCOMPARE(clicked.count(), 1);
        QTRY_VERIFY(p.isNull());
    }
};

QTEST_MAIN(TestPopup)
#include "tst_popup.moc"
