// Time bounds that hold: a server that answers a byte at a time, a lock held
// elsewhere (on a row or on the whole table), and a connection lost after a
// write was sent.
#include "db/DbConnection.h"
#include "db/DbError.h"
#include "orders/OrderLines.h"
#include "orders/OrderSearch.h"
#include "receipt/ReceiptConfirmation.h"
#include "support/TestDatabase.h"
#include "support/TrickleProxy.h"

#include <QtTest>
#include <functional>
#include <thread>

using namespace std::chrono_literals;

using Command = std::function<void(DbConnection &)>;
Q_DECLARE_METATYPE(Command)

class TestDeadline : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DbConnection> db_;

    QString waitingLines() { return TestDb::adminSql("select count(*) from jufax where jend='6'"); }

    static OrderKey key() { return {"000001", "021112222", ShopGroup{"00001", {}}}; }

    // Another session takes the order's lines and keeps them until TestDb::rollback().
    void holdLock(DbConnection &holder)
    {
        TestDb::execute(holder, "start transaction");
        TestDb::select(holder, "select * from jufax where jpno = '000001' for update");
    }

private slots:
    void init()
    {
        db_ = std::make_unique<DbConnection>(TestDb::settings());
        TestDb::reset(*db_);
        TestDb::Line l;
        TestDb::addLine(*db_, l);
        TestDb::addLine(*db_, l);
    }

    // The per-read time-out never fires (a byte keeps coming); the deadline does.
    void tricklingServer_data()
    {
        QTest::addColumn<int>("pauseMs");
        QTest::addColumn<bool>("connectOnly");
        QTest::newRow("during the greeting") << 200 << true;
        QTest::newRow("during the rows") << 5 << false;
    }
    void tricklingServer()
    {
        QFETCH(int, pauseMs);
        QFETCH(bool, connectOnly);
        TrickleProxy proxy(TestDb::settings().port, std::chrono::milliseconds(pauseMs));
        DatabaseSettings s = TestDb::settings();
        s.port = proxy.port();
        s.deadline = 2;
        DbConnection db(s);
        ResultSet filler;
        try {
            if (connectOnly)
                db.connect();
            else
                filler = TestDb::select(db, "select repeat('x', 200000) as filler");
            QFAIL(qPrintable(QStringLiteral("the trickling server was waited for to the end: %1 rows, %2 chars")
                                 .arg(filler.rowCount)
                                 .arg(filler.text(0, 0).size())));
        } catch (const DbError &error) {
            QVERIFY2(error.message().contains("2초 안에"), qPrintable(error.message()));
            QVERIFY(error.message().contains(":" + QString::number(proxy.port())));
            QVERIFY(!error.outcomeUnknown());
        }
        QVERIFY(!db.isConnected());
    }

    // The server gives up on the lock before the client would: nothing applied, and said so.
    void lockHeldElsewhere()
    {
        DbConnection holder(TestDb::settings());
        holdLock(holder);
        DatabaseSettings s = TestDb::settings();
        s.deadline = 4; // the server waits for a lock half of it
        DbConnection db(s);
        try {
            ReceiptConfirmation::confirm(db, key(), QTime(9, 5));
            QFAIL("applied under a lock");
        } catch (const DbError &error) {
            QCOMPARE(error.message(), ReceiptConfirmation::lockedMessage());
            QVERIFY(!error.outcomeUnknown());
        }
        TestDb::rollback(holder);
        QCOMPARE(waitingLines(), QStringLiteral("2"));
        // The same connection goes on.
        QCOMPARE(ReceiptConfirmation::confirm(db, key(), QTime(9, 6)), quint64(2));
    }

    // A table locked elsewhere (LOCK TABLES ... WRITE) holds up reads and
    // writes alike: each ends at the server's lock bound, well inside the
    // deadline, says so, changes nothing, and its session goes on.
    void tableLockedElsewhere_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("message");
        const OrderSearchRequest search{QDate(2009, 9, 25), QDate(2009, 9, 25), FaxChoice::allOf({"021112222"}), {}};
        QTest::newRow("search") << Command([search](DbConnection &db) { OrderSearch::run(db, search); })
                                << DbConnection::lockedElsewhereMessage();
        QTest::newRow("line read") << Command([](DbConnection &db) {
            OrderLines::read(db, {"000001", "021112222", std::nullopt});
        }) << DbConnection::lockedElsewhereMessage();
        QTest::newRow("confirmation") << Command([](DbConnection &db) {
            ReceiptConfirmation::confirm(db, key(), QTime(9, 5));
        }) << ReceiptConfirmation::lockedMessage();
    }
    void tableLockedElsewhere()
    {
        QFETCH(Command, command);
        QFETCH(QString, message);
        DbConnection holder(TestDb::settings());
        TestDb::execute(holder, "lock tables jufax write");
        DatabaseSettings s = TestDb::settings();
        s.deadline = 4; // the server waits for a lock half of it
        DbConnection db(s);
        db.connect();
        const unsigned long session = db.threadId();
        try {
            command(db);
            QFAIL("ran under a table lock");
        } catch (const DbError &error) {
            QCOMPARE(error.message(), message);
            QVERIFY(error.lockWaitTimedOut());
            QVERIFY(!error.isConnectionLost());
            QVERIFY(error.failure() != DbError::Failure::TimedOut);
            QVERIFY(!error.outcomeUnknown());
        }
        TestDb::execute(holder, "unlock tables");
        QCOMPARE(waitingLines(), QStringLiteral("2"));
        // The same session goes on, and the command now runs.
        QVERIFY(db.isConnected());
        QCOMPARE(db.threadId(), session);
        command(db);
    }

    // The update was sent, then its session died: whether it was applied is
    // unknown to the client, and the message says so.
    void lostAfterTheWriteWasSent()
    {
        DbConnection holder(TestDb::settings());
        holdLock(holder);
        DatabaseSettings s = TestDb::settings();
        s.deadline = 60;
        DbConnection db(s);
        db.connect();
        const QString id = QString::number(db.threadId());
        QString failure;
        bool unknown = false;
        std::thread writer([&] {
            try {
                ReceiptConfirmation::confirm(db, key(), QTime(9, 5));
            } catch (const DbError &error) {
                failure = error.message();
                unknown = error.outcomeUnknown();
            }
        });
        // Wait (bounded) until the update (after any prefix the session gives it)
        // waits for the lock, then end its session.
        bool waiting = false;
        for (int i = 0; i < 200 && !waiting; ++i) {
            waiting = TestDb::adminSql("select count(*) from information_schema.processlist where id = " + id
                                       + " and info like '%update  jufax%'")
                      == "1";
            if (!waiting)
                std::this_thread::sleep_for(50ms);
        }
        TestDb::adminSql("kill " + id);
        writer.join();
        TestDb::rollback(holder);
        QVERIFY(waiting);
        QCOMPARE(failure, ReceiptConfirmation::outcomeUnknownMessage());
        QVERIFY(unknown);
        QCOMPARE(waitingLines(), QStringLiteral("2")); // killed before it could apply
    }
};

QTEST_GUILESS_MAIN(TestDeadline)
#include "tst_deadline.moc"
