// F12 in the window: the sheet of the current order previewed, then the order confirmed.
#include "support/WindowFixture.h"
#include "widgets/DataGrid.h"
#include "widgets/FlatButton.h"
#include "widgets/Panel.h"
#include "widgets/ReportPreview.h"

#include <QLabel>
#include <QMovie>
#include <QTableView>
#include <QTimer>

namespace {
const QString kA = QStringLiteral("021112222");
}

class TestPrintWindow : public QObject {
    Q_OBJECT
private:
    // Declared before f_, so it is destroyed after the fixture that was built from it.
    std::unique_ptr<DbConnection> db_;
    std::unique_ptr<WindowFixture> f_;
    // Each layout handed to the preview, in order. Tests count these to show that the preview
    // opened exactly once.
    QList<ReportLayout> previews_;

private slots:
    void init()
    {
        db_ = std::make_unique<DbConnection>(TestDb::settings());
        f_ = WindowFixture::withAccounts(*db_, {{kA, "1234"}});
        const QString today = QDate::currentDate().toString("yyyy.MM.dd");
        // This adds two waiting lines (state "6") for today, 600 each. The sheet's total is then
        // 600 + 600 = 1200, and it lists two numbers.
        for (const char *state : {"6", "6"})
            TestDb::Line().on(today).fax(kA).state(state).quantity("600").addTo(*db_);
        // init runs before every test, so the layouts from an earlier test are dropped here.
        previews_.clear();
        // The callback runs at preview time. Its count check shows that both lines are still '6'
        // then, so confirmation comes only after the preview.
        f_->messages.onPreview = [this](const ReportLayout &l) {
            // While the preview is open, nothing is confirmed yet.
            QCOMPARE(TestDb::adminSql("select count(*) from jufax where jend='6'"), QStringLiteral("2"));
            previews_ << l;
        };
    }
    void cleanup() { f_.reset(); }

    void f12PreviewsThenConfirms()
    {
        MainWindow &w = f_->start();
        // The poll timer is stopped so that no background poll runs between the key press and the
        // checks.
        w.findChild<QTimer *>("pollTimer")->stop();
        QTest::keyClick(&w, Qt::Key_F12);
        QVERIFY(answered(w));
        QCOMPARE(previews_.size(), 1);
        const ReportLayout &l = previews_.first();
        QCOMPARE(l.title, QStringLiteral("velmora"));
        QCOMPARE(l.itemsNamed(0, "title").first().text, QStringLiteral("서울문고 [주문서]"));
        QCOMPARE(l.itemsNamed(0, "total").first().text, QStringLiteral("1200"));
        QCOMPARE(l.itemsNamed(0, "number").size(), 2);
        // After the preview, both lines have moved from '6' to '4'.
        QCOMPARE(TestDb::adminSql("select count(*) from jufax where jend='4'"), QStringLiteral("2"));
        // Focus goes back to the order lines grid after printing.
        QVERIFY(w.findChild<DataGrid *>("orderLines")->view()->hasFocus());
        QVERIFY(w.findChild<Panel *>("busyPanel")->isHidden());
    }

    // Lines held up by a lock: the window paints, the indicator runs, no
    // second command starts, and the preview follows once the lock goes.
    // F12 on an order of two shop groups previews both, each with its title and total.
    void f12PrintsEveryGroup()
    {
        TestDb::addShop(*db_, "00002", "나래문고");
        TestDb::Line().on(QDate::currentDate().toString("yyyy.MM.dd")).fax(kA).shop("00002").quantity("20").addTo(*db_);
        // This replaces the init handler, so its count of exactly two '6' lines is not checked in
        // this test.
        f_->messages.onPreview = [this](const ReportLayout &l) { previews_ << l; };
        MainWindow &w = f_->start();
        w.findChild<QTimer *>("pollTimer")->stop();
        QTest::keyClick(&w, Qt::Key_F12);
        QVERIFY(answered(w));
        QCOMPARE(previews_.size(), 1);
        const ReportLayout &l = previews_.first();
        // There is one page per shop group. Page 0 holds the default shop's two 600 lines (1200),
        // and page 1 holds the 20 books of shop 00002.
        QCOMPARE(l.pages.size(), 2);
        QCOMPARE(l.itemsNamed(0, "title").first().text, QStringLiteral("서울문고 [주문서]"));
        QCOMPARE(l.itemsNamed(0, "total").first().text, QStringLiteral("1200"));
        QCOMPARE(l.itemsNamed(0, "number").size(), 2);
        QCOMPARE(l.itemsNamed(1, "title").first().text, QStringLiteral("나래문고 [주문서]"));
        QCOMPARE(l.itemsNamed(1, "total").first().text, QStringLiteral("20"));
        QCOMPARE(l.itemsNamed(1, "number").size(), 1);
        // The page number counts across the whole layout, so the second group's page reads 2 of 2.
        QCOMPARE(l.itemsNamed(1, "pageNumber").first().text, QStringLiteral("page 2 / 2"));
    }

    void lockedLinesKeepTheWindowPainting()
    {
        MainWindow &w = f_->start();
        w.findChild<QTimer *>("pollTimer")->stop();
        DbConnection locker(TestDb::settings());
        // A separate connection takes write locks on both tables, so the print's reads wait until
        // the unlock in the callback below.
        TestDb::execute(locker, "lock tables jufax write, jumchul write");
        auto *busyAnimation = w.findChild<QLabel *>("busyAnimation");
        bool sawBusy = false;
        // A zero-delay single shot runs the next time the event loop turns, which happens while
        // F12's command is held by the lock. It records whether the busy state, the visible panel
        // and the running animation were all up at that moment.
        QTimer::singleShot(0, &w, [&] {
            sawBusy = w.busy() && w.findChild<Panel *>("busyPanel")->isVisible() && busyAnimation->movie()
                      && busyAnimation->movie()->state() == QMovie::Running;
            QTest::keyClick(&w, Qt::Key_F9); // dropped while the print reads
            QVERIFY(previews_.isEmpty());
            // Releasing the lock lets the held print read and finish, so the preview then follows.
            TestDb::execute(locker, "unlock tables");
        });
        QTest::keyClick(&w, Qt::Key_F12);
        QVERIFY(answered(w));
        QVERIFY(sawBusy);
        QCOMPARE(previews_.size(), 1);
        QCOMPARE(TestDb::adminSql("select count(*) from jufax where jend='4'"), QStringLiteral("2"));
        QVERIFY(w.findChild<Panel *>("busyPanel")->isHidden());
        QVERIFY(f_->messages.errors.isEmpty());
    }

    void databaseErrorStopsBeforeThePreview()
    {
        MainWindow &w = f_->start();
        w.findChild<QTimer *>("pollTimer")->stop();
        // Renaming jisbn makes the print's query fail. The scope guard renames it back even when a
        // check returns early.
        TestDb::adminSql("alter table jufax change jisbn jisbn_away varchar(20)");
        auto restore = qScopeGuard([] { TestDb::adminSql("alter table jufax change jisbn_away jisbn varchar(20)"); });
        w.findChild<FlatButton *>("printButton")->click();
        QVERIFY(answered(w));
        QCOMPARE(f_->messages.errors.size(), 1);
        QVERIFY(previews_.isEmpty());
        // Both lines are still '6', so the failed print confirmed nothing.
        QCOMPARE(TestDb::adminSql("select count(*) from jufax where jend='6'"), QStringLiteral("2"));
    }
};

// QTEST_MAIN builds the application and runs each private slot as a test, with init before it and
// cleanup after it.
QTEST_MAIN(TestPrintWindow)
#include "tst_printwindow.moc"
