// The database going away, pausing and coming back while the window works;
// what the user sees and what the database holds afterwards.
#include "db/DbError.h"
#include "orders/OrderSearch.h"
#include "receipt/ReceiptConfirmation.h"
#include "support/WindowFixture.h"
#include "widgets/DataGrid.h"
#include "widgets/FlatButton.h"
#include "widgets/GridModel.h"
#include "widgets/Panel.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTableView>
#include <csignal>

namespace {

const QString kA = QStringLiteral("021112222");

// Looks up the server process from the directory named by FAXORDERS_TEST_DB_DIR.
pid_t serverPid()
{
    return pid_t(TestDb::serverProcess(qEnvironmentVariable("FAXORDERS_TEST_DB_DIR")));
}

// Sends a signal only when a positive pid was found: kill with 0 or -1 would reach a whole process
// group or every permitted process rather than the server.
void signalServer(int signal)
{
    const pid_t pid = serverPid();
    if (pid > 0)
        ::kill(pid, signal);
}

} // namespace

// init starts the server and refills the database before each test. cleanup resumes and restarts
// the server, so a test that stopped or paused it leaves it running for the next one.
class TestFaults : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<WindowFixture> f_;

    // Rebuilds the database over its own short-lived connection: one shop, one account for kA, and
    // one line dated today, which is the single row that listed() expects.
    void fill()
    {
        DbConnection db(TestDb::settings());
        TestDb::reset(db);
        TestDb::addShop(db, "00001", "서울문고");
        TestDb::addAccount(db, 1, kA, "1234");
        TestDb::Line l;
        l.jdate = QDate::currentDate().toString("yyyy.MM.dd");
        l.jktel = kA;
        TestDb::addLine(db, l);
    }
    int listed() { return f_->window->findChild<DataGrid *>("orderList")->model()->rowCount(); }

private slots:
    void init()
    {
        // The server must be up before fill connects to it.
        TestDb::server("start");
        fill();
        f_ = std::make_unique<WindowFixture>();
        // Numbers are registered in the number(password) form, the same form that storedNumbers
        // returns in the account test.
        f_->registerNumbers(kA + "(1234)");
    }
    void cleanup()
    {
        // The window goes first, before the server is touched. SIGCONT resumes a server left
        // paused if pausedServerDoesNotFreezeForEver stopped before sending its own.
        f_.reset();
        signalServer(SIGCONT);
        TestDb::server("start");
    }

    void serverDownAtStartup()
    {
        TestDb::server("stop");
        MainWindow &w = f_->start();
        QCOMPARE(f_->messages.errors.size(), 1);
        QVERIFY(!w.findChild<QTimer *>("pollTimer")->isActive());
        QCOMPARE(listed(), 0);
        // The startup stopped before any number reached the choice; it is
        // tried again, and once the server answers the window works as if
        // it had started then: numbers checked, list searched, poll armed.
        QVERIFY(w.startupRetry()->isActive());
        QCOMPARE(w.startupRetry()->interval(), MainWindow::kStartupRetryMs);
        // Restarting the timer at 10 ms forces a retry while the server is still down. The retry
        // must re-arm itself at the normal interval and add no second error.
        w.startupRetry()->start(10); // a retry while still down: silent, and tried again
        QTRY_VERIFY(w.startupRetry()->isActive() && w.startupRetry()->interval() == MainWindow::kStartupRetryMs);
        QCOMPARE(f_->messages.errors.size(), 1);
        TestDb::server("start");
        // With the server back, one more forced retry completes the startup: the list fills, the
        // poll timer runs and the retry timer stops.
        w.startupRetry()->start(10);
        QTRY_COMPARE(listed(), 1);
        QVERIFY(w.findChild<QTimer *>("pollTimer")->isActive());
        QVERIFY(!w.startupRetry()->isActive());
        QCOMPARE(w.windowTitle(), "팩스 수신 프로그램  " + kA);
        QCOMPARE(w.findChild<QLabel *>("versionLabel")->text().count('.'), 3);
        QCOMPARE(f_->messages.errors.size(), 1);
    }

    void serverDownDuringSearchThenBack()
    {
        MainWindow &w = f_->start();
        w.findChild<QTimer *>("pollTimer")->stop();
        QCOMPARE(listed(), 1);
        TestDb::server("stop");
        w.findChild<FlatButton *>("searchButton")->click();
        QVERIFY(answered(w));
        QCOMPARE(f_->messages.errors.size(), 1);
        // The last list is kept, marked as not current.
        QCOMPARE(listed(), 1);
        // The failed search keeps the previous row but marks both the window and the grid as out
        // of date, until a search succeeds.
        QVERIFY(!w.listIsCurrent());
        QVERIFY(w.findChild<DataGrid *>("orderList")->isOutdated());
        TestDb::server("start");
        w.findChild<FlatButton *>("searchButton")->click();
        QVERIFY(answered(w));
        QCOMPARE(listed(), 1);
        QVERIFY(w.listIsCurrent());
        QVERIFY(!w.findChild<DataGrid *>("orderList")->isOutdated());
        QCOMPARE(f_->messages.errors.size(), 1);
    }

    void restartBetweenCommandsIsInvisible()
    {
        MainWindow &w = f_->start();
        w.findChild<QTimer *>("pollTimer")->stop();
        // The window's connection dies while idle, and the next command has to reconnect on its
        // own.
        TestDb::server("stop");
        TestDb::server("start");
        // The connection died while idle: the confirmation reconnects and is written once.
        w.findChild<FlatButton *>("confirmButton")->click();
        QVERIFY(answered(w));
        QVERIFY(f_->messages.errors.isEmpty());
        QCOMPARE(TestDb::adminSql("select concat(jend, jendmsg) from jufax"), QStringLiteral("4전용확인"));
    }

    void confirmationWrittenThenSearchFails()
    {
        MainWindow &w = f_->start();
        w.findChild<QTimer *>("pollTimer")->stop();
        // Renaming jumchul lets the confirmation be written while the search after it fails.
        TestDb::adminSql("rename table jumchul to jumchul_away");
        auto restore = qScopeGuard([] { TestDb::adminSql("rename table jumchul_away to jumchul"); });
        w.findChild<FlatButton *>("confirmButton")->click();
        QVERIFY(answered(w));
        QCOMPARE(f_->messages.errors.size(), 1);
        const QString written = TestDb::adminSql("select concat(jend,'|',jsendtime) from jufax");
        QVERIFY(written.startsWith("4|"));
        // The table is renamed back by hand here, so the guard is dismissed; otherwise it would
        // try the same rename again at scope end.
        restore.dismiss();
        TestDb::adminSql("rename table jumchul_away to jumchul");
        w.findChild<FlatButton *>("searchButton")->click();
        w.findChild<FlatButton *>("confirmButton")->click(); // again: nothing changes, the first time stays
        QVERIFY(answered(w));
        // A second confirmation keeps the first sending time.
        QCOMPARE(TestDb::adminSql("select concat(jend,'|',jsendtime) from jufax"), written);
    }

    void serverDownDuringExport()
    {
        MainWindow &w = f_->start();
        w.findChild<QTimer *>("pollTimer")->stop();
        TestDb::server("stop");
        w.findChild<FlatButton *>("exportButton")->click();
        QVERIFY(answered(w));
        QCOMPARE(f_->messages.errors.size(), 1);
        QVERIFY(w.findChild<Panel *>("busyPanel")->isHidden());
        QVERIFY(!QFileInfo::exists(f_->exportDir.path() + "/faxprint/" + kA + ".xls"));
        TestDb::server("start");
        // The state can be read only after the restart; the line is still at 6.
        QCOMPARE(TestDb::adminSql("select jend from jufax"), QStringLiteral("6"));
    }

    void serverDownDuringAccountSave()
    {
        MainWindow &w = f_->start();
        w.findChild<QTimer *>("pollTimer")->stop();
        w.openAccountPanel();
        QVERIFY(answered(w));
        accountPanelOf(w).startNewNumber();
        // The number is typed with dashes and is stored as 0311234567.
        w.findChild<QLineEdit *>("faxNumberEdit")->setText("031-123-4567");
        w.findChild<QLineEdit *>("passwordEdit")->setText("5678");
        TestDb::server("stop");
        w.findChild<FlatButton *>("saveAccountButton")->click();
        QVERIFY(answered(w));
        QCOMPARE(f_->messages.errors.size(), 1);
        QVERIFY(w.findChild<Panel *>("accountPanel")->isVisible());
        // The failed save leaves the stored numbers unchanged and the panel open, so the same
        // click can be repeated.
        QCOMPARE(storedNumbers(), kA + "(1234)");
        TestDb::server("start");
        w.findChild<FlatButton *>("saveAccountButton")->click();
        QVERIFY(answered(w));
        QVERIFY(w.findChild<Panel *>("accountPanel")->isHidden());
        QCOMPARE(storedNumbers(), kA + "(1234),0311234567(5678)");
        QCOMPARE(TestDb::adminSql("select count(*) from cpan2"), QStringLiteral("2"));
    }

    // A table locked elsewhere is no lost connection: the search, the poll
    // and the confirmation (button and key) each end at the server's lock bound and say the order
    // table is in use, nothing changes, and the status bar stays connected.
    void tableLockedElsewhere()
    {
        f_->deadline = 4; // the server waits for a lock half of it
        MainWindow &w = f_->start();
        w.findChild<QTimer *>("pollTimer")->stop();
        auto *state = w.findChild<QLabel *>("statusConnection");
        QCOMPARE(state->text(), QStringLiteral("연결됨"));
        DbConnection locker(TestDb::settings());
        // Another session holds a write lock on jufax for the rest of the test, until it is
        // unlocked.
        TestDb::execute(locker, "lock tables jufax write");
        w.findChild<FlatButton *>("confirmButton")->click();
        QVERIFY(answered(w));
        QCOMPARE(f_->messages.errors.value(0), ReceiptConfirmation::lockedMessage());
        // The key goes the same way as the button.
        QTest::keyClick(w.findChild<DataGrid *>("orderList")->view(), Qt::Key_F9);
        QVERIFY(answered(w));
        QCOMPARE(f_->messages.errors.value(1), ReceiptConfirmation::lockedMessage());
        // The poll meets the lock too: nobody asked for it, so no message box.
        w.pollNewOrders();
        QVERIFY(answered(w));
        // The timer is stopped again so that no timed poll adds to the error count checked below.
        w.findChild<QTimer *>("pollTimer")->stop();
        QCOMPARE(f_->messages.errors.size(), 2);
        QCOMPARE(state->text(), QStringLiteral("연결됨"));
        w.findChild<FlatButton *>("searchButton")->click();
        QVERIFY(answered(w));
        QCOMPARE(f_->messages.errors.size(), 3);
        // The search reports the connection's locked-elsewhere message, not the confirmation's.
        QCOMPARE(f_->messages.errors.value(2), DbConnection::lockedElsewhereMessage());
        QCOMPARE(state->text(), QStringLiteral("연결됨"));
        TestDb::execute(locker, "unlock tables");
        // No command changed the line while the lock was held.
        QCOMPARE(TestDb::adminSql("select jend from jufax"), QStringLiteral("6"));
        w.findChild<FlatButton *>("searchButton")->click();
        QCOMPARE(listed(), 1);
        QCOMPARE(f_->messages.errors.size(), 3);
    }

    void pausedServerDoesNotFreezeForEver()
    {
        // The 2-second timeouts bound every wait on the paused server.
        DatabaseSettings s = TestDb::settings();
        s.readTimeout = 2;
        s.writeTimeout = 2;
        s.connectTimeout = 2;
        DbConnection db(s);
        db.connect();
        const pid_t server = serverPid();
        QVERIFY(server > 0);
        ::kill(server, SIGSTOP);
        QTRY_VERIFY(TestDb::isStopped(server));
        QElapsedTimer clock;
        clock.start();
        OrderSearchRequest r{QDate::currentDate(), QDate::currentDate(), FaxChoice::allOf({kA}), {}};
        QVERIFY_THROWS_EXCEPTION(DbError, OrderSearch::run(db, r));
        // The 10-second bound leaves room above the 2-second timeouts while still catching an
        // endless wait.
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
        ::kill(server, SIGCONT);
        // After SIGCONT the same connection works again and finds the single line.
        QCOMPARE(OrderSearch::run(db, r).rows.size(), 1);
    }
};

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
