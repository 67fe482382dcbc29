// The new-order alert in the window: one popup that counts and closes, the
// sound for new orders only, the tray with its notification while the window
// is out of sight, and the question before closing while orders wait.
#include "app/gui/NewOrderAlerts.h"
#include "receipt/NewOrderPoll.h"
#include "support/WindowFixture.h"
#include "widgets/CountTrayIcon.h"
#include "widgets/GridModel.h"
#include "widgets/PopupWindow.h"

#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTableView>

namespace {

const QString kA = QStringLiteral("021112222");
const QString kB = QStringLiteral("0311234567");
const QStringList kThreeBeeps{"pause 500", "beep", "pause 500", "beep", "pause 500", "beep"};

} // namespace

class TestAlertWindow : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DbConnection> db_;
    std::unique_ptr<WindowFixture> f_;
    const QDate today_ = QDate::currentDate();

    void order(const QString &fax, const QString &jpno, const QString &state = "6", int daysAgo = 0)
    {
        TestDb::Line()
            .order(jpno)
            .fax(fax)
            .at("10:00")
            .state(state)
            .on(today_.addDays(-daysAgo).toString("yyyy.MM.dd"))
            .addTo(*db_);
    }
    MainWindow &start()
    {
        f_->messages.clock = QDateTime(today_, QTime(10, 0));
        MainWindow &w = f_->start();
        w.findChild<QTimer *>("pollTimer")->stop();
        return w;
    }
    QList<PopupWindow *> popups(MainWindow &w) { return w.findChild<PopupNotifier *>("newOrderPopup")->popups(); }
    // Makes the order current in the list, as a click on its row would.
    void select(MainWindow &w, const QString &fax, const QString &jpno)
    {
        auto *grid = w.findChild<DataGrid *>("orderList");
        const QList<OrderListRow> &list = w.listedOrders();
        for (int row = 0; row < list.size(); ++row)
            if (list.at(row).faxNumber == fax && list.at(row).orderNumber == jpno)
                return grid->setCurrentSourceRow(row);
        QFAIL("not listed");
    }
    QString current(MainWindow &w) { return w.currentOrder().faxNumber + "/" + w.currentOrder().orderNumber; }

private slots:
    void init()
    {
        db_ = std::make_unique<DbConnection>(TestDb::settings());
        f_ = WindowFixture::withAccounts(*db_, {{kA, "1234"}, {kB, "5678"}});
    }
    void cleanup() { f_.reset(); }

    // One popup across three polls, updated in place: it counts the orders
    // and names the numbers; only new orders sound. F9 takes it down to
    // what still waits, and it closes when nothing does, without a poll.
    void onePopupAcrossPollsClosedAfterF9()
    {
        order(kA, "000001");
        MainWindow &w = start();
        const QString what = NewOrderPoll::alertText();
        w.pollNewOrders();
        QVERIFY(answered(w));
        QCOMPARE(popups(w).size(), 1);
        QPointer<PopupWindow> popup = popups(w).first();
        QCOMPARE(popup->text(), "수신대기 주문 1건\r" + kA + "\r" + what);
        QCOMPARE(f_->messages.noises, kThreeBeeps);

        order(kB, "000001"); // the same order number on the other fax number: another order
        f_->messages.clear();
        w.pollNewOrders();
        QVERIFY(answered(w));
        QCOMPARE(popups(w), QList<PopupWindow *>{popup.data()});
        QCOMPARE(popup->text(), "수신대기 주문 2건\r" + kA + ", " + kB + "\r" + what);
        QCOMPARE(f_->messages.noises, kThreeBeeps);

        f_->messages.clear();
        w.pollNewOrders(); // nothing new: no sound, the same popup
        QVERIFY(answered(w));
        QCOMPARE(popups(w), QList<PopupWindow *>{popup.data()});
        QVERIFY(popup->text().startsWith("수신대기 주문 2건\r"));
        QVERIFY(f_->messages.noises.isEmpty());

        select(w, kA, "000001");
        QTest::keyClick(w.findChild<DataGrid *>("orderList")->view(), Qt::Key_F9);
        QVERIFY(answered(w));
        QCOMPARE(TestDb::adminSql("select jend from jufax where jktel='" + kA + "'"), QStringLiteral("4"));
        QCOMPARE(popups(w), QList<PopupWindow *>{popup.data()});
        QCOMPARE(popup->text(), "수신대기 주문 1건\r" + kB + "\r" + what);
        select(w, kB, "000001");
        QTest::keyClick(w.findChild<DataGrid *>("orderList")->view(), Qt::Key_F9);
        QVERIFY(answered(w));
        QVERIFY(popups(w).isEmpty());
        QTRY_VERIFY(popup.isNull());
        // The next poll finds nothing: nothing opens, nothing sounds.
        w.pollNewOrders();
        QVERIFY(answered(w));
        QVERIFY(popups(w).isEmpty());
        QVERIFY(f_->messages.noises.isEmpty());
        QVERIFY(f_->messages.errors.isEmpty());
    }

    // A poll that finds nothing left closes the popup too (taken in elsewhere).
    void popupClosesWhenThePollFindsNothing()
    {
        order(kA, "000001");
        MainWindow &w = start();
        w.pollNewOrders();
        QVERIFY(answered(w));
        QCOMPARE(popups(w).size(), 1);
        TestDb::adminSql("update jufax set jend='4'");
        w.pollNewOrders();
        QVERIFY(answered(w));
        QVERIFY(popups(w).isEmpty());
    }

    void alertSound_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("plays");
        QTest::addColumn<QStringList>("noises");
        QTest::addColumn<bool>("told");
        const int beep = int(AlertSound::Kind::Beep), off = int(AlertSound::Kind::Off),
                  file = int(AlertSound::Kind::File);
        const QString play = QStringLiteral("play /sounds/chime.wav");
        QTest::newRow("beep") << beep << true << kThreeBeeps << false;
        QTest::newRow("off") << off << true << QStringList{} << false;
        QTest::newRow("file") << file << true << QStringList{play} << false;
        QTest::newRow("file that cannot be played") << file << false << QStringList{play} + kThreeBeeps << true;
    }
    // Each of two alerts for new orders sounds as set; a file that cannot be
    // played gives the beep instead, said once in the status bar.
    void alertSound()
    {
        QFETCH(int, kind);
        QFETCH(bool, plays);
        QFETCH(QStringList, noises);
        QFETCH(bool, told);
        f_->alertSound = {AlertSound::Kind(kind), kind == int(AlertSound::Kind::File) ? "/sounds/chime.wav" : ""};
        f_->messages.soundPlays = plays;
        order(kA, "000001");
        MainWindow &w = start();
        auto *status = w.findChild<QStatusBar *>("statusBar");
        const QString said = "알림 소리 파일 /sounds/chime.wav 을(를) 재생할 수 없어 기본 경고음을 냅니다.";
        w.pollNewOrders();
        QVERIFY(answered(w));
        QCOMPARE(f_->messages.noises, noises);
        QCOMPARE(status->currentMessage(), told ? said : QString());
        status->clearMessage();
        f_->messages.clear();
        order(kA, "000002");
        w.pollNewOrders();
        QVERIFY(answered(w));
        QCOMPARE(f_->messages.noises, noises);
        QCOMPARE(status->currentMessage(), QString()); // said once only
        QCOMPARE(popups(w).size(), 1);
    }

    void exitQuestion_data()
    {
        QTest::addColumn<QStringList>("waiting"); // fax/jpno/days ago
        QTest::addColumn<bool>("askOnExit");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<bool>("closed");
        const QString two = QStringLiteral("수신대기 주문 2건이 남아 있습니다. 종료할까요?");
        const QStringList today{kA + "/000001/0", kB + "/000002/0"};
        QTest::newRow("two waiting, yes") << today << true << true << QStringList{two} << true;
        QTest::newRow("two waiting, no") << today << true << false << QStringList{two} << false;
        QTest::newRow("nothing waiting") << QStringList{} << true << false << QStringList{} << true;
        QTest::newRow("waiting since yesterday only")
            << QStringList{kA + "/000003/1"} << true << false << QStringList{} << true;
        QTest::newRow("ask_on_exit off") << today << false << false << QStringList{} << true;
    }
    void exitQuestion()
    {
        QFETCH(QStringList, waiting);
        QFETCH(bool, askOnExit);
        QFETCH(bool, answer);
        order(kA, "000009", "4"); // taken in: never counted
        for (const QString &o : waiting) {
            const QStringList parts = o.split('/');
            order(parts.at(0), parts.at(1), "6", parts.at(2).toInt());
        }
        f_->askOnExit = askOnExit;
        f_->messages.answerYes = answer;
        MainWindow &w = start();
        // The list of today and yesterday tells it; no poll has run.
        QTEST(w.close(), "closed");
        QTEST(f_->messages.questions, "questions");
        QTEST(!w.isVisible(), "closed");
    }

    void notification_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("notified");
        QTest::newRow("hidden") << "hidden" << true;
        QTest::newRow("minimised") << "minimised" << true;
        QTest::newRow("in sight") << "shown" << false;
    }
    // While the window is out of sight, new orders come as a desktop
    // notification from the tray; activating it brings the window to the
    // front on the order it named.
    void notification()
    {
        QFETCH(QString, window);
        QFETCH(bool, notified);
        f_->messages.tray = true;
        order(kA, "000001");
        MainWindow &w = start();
        auto *tray = w.findChild<CountTrayIcon *>("newOrderTray");
        QVERIFY(tray);
        QCOMPARE(tray->count(), 1); // the first search listed it
        w.pollNewOrders();
        QVERIFY(answered(w));
        QCOMPARE(f_->messages.notifications, QStringList{}); // in sight
        select(w, kA, "000001");
        if (window == "hidden")
            w.hide();
        else if (window == "minimised")
            w.showMinimized();
        order(kB, "000002");
        f_->messages.clear();
        w.pollNewOrders();
        QVERIFY(answered(w));
        QCOMPARE(f_->messages.noises, kThreeBeeps);
        QCOMPARE(popups(w).size(), 1);
        QCOMPARE(tray->count(), 2);
        QCOMPARE(tray->toolTip(), "수신대기 주문 2건\n" + kA + ": 1건\n" + kB + ": 1건");
        QCOMPARE(f_->messages.notifications,
                 notified ? QStringList{"새 주문 1건|" + kB + " 주문번호 000002\n수신대기 주문 모두 2건"}
                          : QStringList{});
        emit tray->messageClicked();
        QVERIFY(answered(w));
        QVERIFY(w.isVisible());
        QVERIFY(!w.isMinimized());
        QCOMPARE(current(w), notified ? kB + "/000002" : kA + "/000001");
        // The icon alone brings the window back with the selection as it is.
        w.hide();
        emit tray->activated(QSystemTrayIcon::Trigger);
        QVERIFY(answered(w));
        QVERIFY(w.isVisible());
        QCOMPARE(current(w), notified ? kB + "/000002" : kA + "/000001");
        QVERIFY(f_->messages.errors.isEmpty());
    }

    // Without a tray (no tray host) nothing of it exists: no icon, no
    // notification; the popup and the beeps come as before.
    void withoutTrayAsBefore()
    {
        f_->messages.tray = false;
        order(kA, "000001");
        MainWindow &w = start();
        QVERIFY(!w.findChild<QSystemTrayIcon *>());
        w.hide();
        w.pollNewOrders();
        QVERIFY(answered(w));
        QVERIFY(f_->messages.notifications.isEmpty());
        QCOMPARE(f_->messages.noises, kThreeBeeps);
        QCOMPARE(popups(w).size(), 1);
        QVERIFY(!w.isVisible());
    }
};

QTEST_MAIN(TestAlertWindow)
#include "tst_alertwindow.moc"
