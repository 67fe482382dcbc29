// The window while another session holds the order table locked: a search,
// a move to another order, a confirmation and a poll wait for the server off
// the window's thread, so the window keeps painting for the whole wait, and
// what it says is that the table is in use elsewhere, never that the
// connection was lost.
#include "db/DbConnection.h"
#include "receipt/ReceiptConfirmation.h"
#include "support/FrameGapProbe.h"
#include "support/WindowFixture.h"

#include "widgets/FlatButton.h"
#include "widgets/GridModel.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>

namespace {

const QString kA = QStringLiteral("021112222");
// How long the other session holds the lock.
constexpr int kLockMs = 10000;

} // namespace

class TestLockedTable : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DbConnection> db_;
    std::unique_ptr<WindowFixture> f_;

private slots:
    void init()
    {
        db_ = std::make_unique<DbConnection>(TestDb::settings());
        TestDb::reset(*db_);
        TestDb::addShop(*db_, "00001", "서울문고");
        TestDb::addAccount(*db_, 1, kA, "1234");
        TestDb::Line()
            .order("000001")
            .fax(kA)
            .at("10:00")
            .state("6")
            .on(QDate::currentDate().toString("yyyy.MM.dd"))
            .addTo(*db_);
        // Listed below the first, its lines not read at the start.
        TestDb::Line()
            .order("000002")
            .fax(kA)
            .at("09:00")
            .state("6")
            .on(QDate::currentDate().toString("yyyy.MM.dd"))
            .addTo(*db_);
        f_ = std::make_unique<WindowFixture>();
        f_->registerNumbers(kA + "(1234)");
        // The server gives up waiting for the lock after 4 s, well inside the lock.
        f_->deadline = 8;
    }
    void cleanup() { f_.reset(); }

    void windowPaintsThroughoutTheLock_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("F1") << "F1";
        QTest::newRow("row move") << "row move";
        QTest::newRow("F9") << "F9";
        QTest::newRow("poll") << "poll";
    }
    void windowPaintsThroughoutTheLock()
    {
        QFETCH(QString, command);
        MainWindow &w = f_->start();
        w.findChild<QTimer *>("pollTimer")->stop();
        auto *connection = w.findChild<QLabel *>("statusConnection");
        QCOMPARE(connection->text(), QStringLiteral("연결됨"));

        auto *list = w.findChild<DataGrid *>("orderList");
        auto *lines = w.findChild<DataGrid *>("orderLines");
        QCOMPARE(list->model()->rowCount(), 2);
        QCOMPARE(w.currentOrder().orderNumber, QStringLiteral("000001"));

        DbConnection locker(TestDb::settings());
        TestDb::execute(locker, "lock tables jufax write");
        FrameGapProbe probe(&w);
        probe.start();
        if (command == "F1") {
            QTest::keyClick(list->view(), Qt::Key_F1);
        } else if (command == "row move") {
            QTest::keyClick(list->view(), Qt::Key_Down);
            QCOMPARE(w.currentOrder().orderNumber, QStringLiteral("000002"));
            QCOMPARE(lines->model()->rowCount(), 0);
        } else if (command == "F9") {
            QTest::keyClick(list->view(), Qt::Key_F9);
        } else {
            w.pollNewOrders();
        }
        QVERIFY(w.waitsOnServer());
        // The keys still act at once: back to the order whose lines were
        // read (they show without waiting), and on again.
        if (command == "row move") {
            QTest::keyClick(list->view(), Qt::Key_Up);
            QCOMPARE(lines->model()->rowCount(), 1);
            QTest::keyClick(list->view(), Qt::Key_Down);
            QCOMPARE(lines->model()->rowCount(), 0);
        }
        // The window's event loop runs while the other session holds the
        // lock; the busy indicator animates while the command waits.
        QElapsedTimer held;
        held.start();
        auto *busyPanel = w.findChild<Panel *>("busyPanel");
        auto *animation = w.findChild<QLabel *>("busyAnimation");
        QTRY_VERIFY(busyPanel->isVisible() && animation->movie() && animation->movie()->state() == QMovie::Running);
        QVERIFY(w.waitsOnServer());
        QTest::qWait(int(kLockMs - held.elapsed()));
        probe.stop();
        // The answer came (the server gave up waiting): the indicator is gone.
        QVERIFY(!w.waitsOnServer());
        QVERIFY(busyPanel->isHidden());
        TestDb::execute(locker, "unlock tables");
        QVERIFY(answered(w));

        qInfo("%s under a %d s table lock: %lld paints, longest gap between two %lld ms", qPrintable(command),
              kLockMs / 1000, qint64(probe.paints().size()), probe.longestGapMs());
        QVERIFY2(probe.paintedInEverySlot(kLockMs, 1000), "a second of the lock passed without a paint");

        if (command == "F1" || command == "row move") {
            // The user asked: a box says the table is in use elsewhere.
            QCOMPARE(f_->messages.errors, QStringList{DbConnection::lockedElsewhereMessage()});
            QCOMPARE(list->model()->rowCount(), 2);
        } else if (command == "F9") {
            QCOMPARE(f_->messages.errors, QStringList{ReceiptConfirmation::lockedMessage()});
            QCOMPARE(TestDb::adminSql("select jend from jufax where jpno='000001'"), QStringLiteral("6"));
        } else {
            // Nobody asked for the poll: the status bar says it, no box.
            QVERIFY(f_->messages.errors.isEmpty());
            QCOMPARE(w.findChild<QStatusBar *>("statusBar")->currentMessage(), DbConnection::lockedElsewhereMessage());
            QVERIFY(w.findChild<QTimer *>("pollTimer")->isActive());
        }
        QCOMPARE(connection->text(), QStringLiteral("연결됨"));
    }

    // A second confirmation while the first waits is refused, not queued.
    void confirmationWhileOneWaitsIsRefused()
    {
        MainWindow &w = f_->start();
        w.findChild<QTimer *>("pollTimer")->stop();
        DbConnection locker(TestDb::settings());
        TestDb::execute(locker, "lock tables jufax write");
        auto *list = w.findChild<DataGrid *>("orderList")->view();
        QTest::keyClick(list, Qt::Key_F9);
        QTest::keyClick(list, Qt::Key_F9);
        QCOMPARE(w.findChild<QStatusBar *>("statusBar")->currentMessage(), MainWindow::commandUnderWayMessage());
        TestDb::execute(locker, "unlock tables");
        QVERIFY(answered(w));
        // The first one ran once the lock was gone; the second never ran.
        QCOMPARE(TestDb::adminSql("select jend from jufax where jpno='000001'"), QStringLiteral("4"));
        QVERIFY(f_->messages.errors.isEmpty());
        QCOMPARE(QApplication::focusWidget(), list);
    }

    // The account table locked: the account of a number picked comes when
    // the lock goes, and fills only what the user left untouched; a save
    // asked while one waits is refused.
    void accountPanelWhileTheAccountTableIsLocked()
    {
        const QString kB = QStringLiteral("0315551234");
        TestDb::addAccount(*db_, 2, kB, "5678", QStringLiteral("나 출판"), "b@x.kr");
        f_->registerNumbers(kA + "(1234)," + kB + "(5678)");
        MainWindow &w = f_->start();
        w.findChild<QTimer *>("pollTimer")->stop();
        w.openAccountPanel();
        QVERIFY(answered(w));
        DbConnection locker(TestDb::settings());
        TestDb::execute(locker, "lock tables cpan2 write");
        auto *numbers = w.findChild<QComboBox *>("registeredNumberBox");
        numbers->setCurrentIndex(1);
        emit numbers->activated(1);
        QVERIFY(w.waitsOnServer());
        // Typed while the account is read.
        auto *name = w.findChild<QLineEdit *>("nameEdit");
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, "new name");
        w.findChild<FlatButton *>("saveAccountButton")->click();
        w.findChild<FlatButton *>("saveAccountButton")->click();
        QCOMPARE(w.findChild<QStatusBar *>("statusBar")->currentMessage(), MainWindow::commandUnderWayMessage());
        TestDb::execute(locker, "unlock tables");
        QVERIFY(answered(w));
        QCOMPARE(name->text(), QStringLiteral("new name"));
        QCOMPARE(w.findChild<QLineEdit *>("emailEdit")->text(), QStringLiteral("b@x.kr"));
        QCOMPARE(w.findChild<QLineEdit *>("faxNumberEdit")->text(), kB);
    }
};

QTEST_MAIN(TestLockedTable)
#include "tst_lockedtable.moc"
