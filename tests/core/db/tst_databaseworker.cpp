// The worker that keeps statements off the asker's thread: answers come back
// on the asker's thread, in order; a newer request of a lane supersedes the
// older; errors arrive as errors; a lock held elsewhere leaves the asker's
// thread free and the worker's connection usable.
#include "AppError.h"
#include "db/DatabaseWorker.h"
#include "db/DbError.h"
#include "support/TestDatabase.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

Statement statement(const char *text)
{
    return Statement{{QByteArray(text)}, {}};
}

// Runs the event loop until `done` holds or the safety limit passes.
template<class Done> bool waitFor(Done done)
{
    return QTest::qWaitFor(done, 30000);
}

} // namespace

class DatabaseWorkerTest : public QObject {
    Q_OBJECT
private slots:
    void answersComeBackOnTheAskersThreadInOrder()
    {
        DatabaseWorker worker(TestDb::settings());
        QSignalSpy waiting(&worker, &DatabaseWorker::waitingChanged);
        QList<int> answers;
        QList<QThread *> workThreads;
        for (int i = 0; i < 5; ++i) {
            // Each in a lane of its own: none supersedes another.
            worker.run<int>(
                QStringLiteral("lane %1").arg(i),
                [i, &workThreads](DbConnection &) {
                    workThreads << QThread::currentThread();
                    return i * 10;
                },
                [&answers](int value) {
                    QCOMPARE(QThread::currentThread(), qApp->thread());
                    answers << value;
                },
                [](std::exception_ptr) { QFAIL("no error expected"); });
        }
        QVERIFY(worker.isWaiting());
        QVERIFY(waitFor([&] { return answers.size() == 5; }));
        QCOMPARE(answers, (QList<int>{0, 10, 20, 30, 40}));
        QVERIFY(!workThreads.contains(qApp->thread()));
        QVERIFY(!worker.isWaiting());
        // One start and one end of waiting for the whole burst.
        QCOMPARE(waiting.size(), 2);
        QCOMPARE(waiting.at(0).at(0).toBool(), true);
        QCOMPARE(waiting.at(1).at(0).toBool(), false);
    }

    // A newer request of the same lane: one still queued never runs, the
    // answer of the one under way is dropped; other lanes are untouched.
    void aNewerRequestSupersedesTheOlder()
    {
        DatabaseWorker worker(TestDb::settings());
        QSemaphore started, release;
        std::atomic<int> ran{0};
        QStringList heard;
        const auto hear = [&heard](const QString &what) { return [&heard, what](QString v) { heard << what + v; }; };
        const auto none = [](std::exception_ptr) { QFAIL("no error expected"); };
        worker.run<QString>(
            QStringLiteral("search"),
            [&](DbConnection &) {
                started.release();
                release.acquire();
                ++ran;
                return QStringLiteral("first");
            },
            hear("search:"), none);
        QVERIFY(started.tryAcquire(1, 10000)); // the first is under way
        worker.run<QString>(
            QStringLiteral("search"),
            [&](DbConnection &) {
                ++ran;
                return QStringLiteral("second");
            },
            hear("search:"), none);
        worker.run<QString>(
            QStringLiteral("lines"),
            [&](DbConnection &) {
                ++ran;
                return QStringLiteral("A");
            },
            hear("lines:"), none);
        const quint64 third = worker.run<QString>(
            QStringLiteral("search"),
            [&](DbConnection &) {
                ++ran;
                return QStringLiteral("third");
            },
            hear("search:"), none);
        QCOMPARE(worker.latest(QStringLiteral("search")), third);
        QVERIFY(worker.isWaiting(QStringLiteral("search")));
        release.release();
        QVERIFY(waitFor([&] { return !worker.isWaiting(); }));
        QCOMPARE(heard, (QStringList{"lines:A", "search:third"}));
        QCOMPARE(ran.load(), 3); // first, lines, third: the second never ran
        QVERIFY(!worker.isWaiting(QStringLiteral("search")));
    }

    // Answers dropped by nothing newer: the one under way and the queued one
    // are never heard; the lane works again for the next request.
    void droppedAnswersAreNeverHeard()
    {
        DatabaseWorker worker(TestDb::settings());
        QSemaphore started, release;
        std::atomic<int> ran{0};
        QStringList heard;
        const auto hear = [&heard](QString v) { heard << v; };
        const auto none = [](std::exception_ptr) { QFAIL("no error expected"); };
        worker.run<QString>(
            QStringLiteral("search"),
            [&](DbConnection &) {
                started.release();
                release.acquire();
                ++ran;
                return QStringLiteral("under way");
            },
            hear, none);
        QVERIFY(started.tryAcquire(1, 10000));
        worker.run<QString>(
            QStringLiteral("search"),
            [&](DbConnection &) {
                ++ran;
                return QStringLiteral("queued");
            },
            hear, none);
        worker.dropAnswers(QStringLiteral("search"));
        worker.dropAnswers(QStringLiteral("never asked")); // nothing to drop
        release.release();
        QVERIFY(waitFor([&] { return !worker.isWaiting(); }));
        QCOMPARE(ran.load(), 1);
        QVERIFY(heard.isEmpty());
        worker.run<QString>(
            QStringLiteral("search"), [&](DbConnection &) { return QStringLiteral("next"); }, hear, none);
        QVERIFY(waitFor([&] { return !worker.isWaiting(); }));
        QCOMPARE(heard, QStringList{"next"});
    }

    void errorsArriveAsErrors()
    {
        DatabaseWorker worker(TestDb::settings());
        QString message;
        bool done = false;
        worker.run(
            QStringLiteral("command"), [](DbConnection &) { throw AppError(QStringLiteral("안 됩니다")); },
            [] { QFAIL("no answer expected"); },
            [&](std::exception_ptr error) {
                try {
                    std::rethrow_exception(error);
                } catch (const AppError &e) {
                    message = e.message();
                }
                done = true;
            });
        QVERIFY(waitFor([&] { return done; }));
        QCOMPARE(message, QStringLiteral("안 됩니다"));
        QVERIFY(!worker.isWaiting());
    }

    // The worker goes while a request is under way: it waits for that one,
    // runs nothing queued, and calls nobody back.
    void goingAwayDeliversNothing()
    {
        QSemaphore started, release;
        std::atomic<int> ran{0};
        bool heard = false;
        std::thread releaser;
        {
            DatabaseWorker worker(TestDb::settings());
            worker.run(
                QStringLiteral("a"),
                [&](DbConnection &) {
                    started.release();
                    release.acquire();
                    ++ran;
                },
                [&] { heard = true; }, [&](std::exception_ptr) { heard = true; });
            worker.run(
                QStringLiteral("b"), [&](DbConnection &) { ++ran; }, [&] { heard = true; },
                [&](std::exception_ptr) { heard = true; });
            QVERIFY(started.tryAcquire(1, 10000));
            // The first ends only once the worker is going away (it goes
            // at the end of this block, long before a second has passed).
            releaser = std::thread([&release] {
                std::this_thread::sleep_for(std::chrono::seconds(1));
                release.release();
            });
        }
        releaser.join();
        QCoreApplication::processEvents();
        QCOMPARE(ran.load(), 1);
        QVERIFY(!heard);
    }

    // A table locked by another session: the request waits on the worker's
    // thread while the asker's thread goes on with its events; the lock is
    // reported as a lock, and the same connection serves the next request.
    void aLockHeldElsewhereLeavesTheAskerFree()
    {
        DbConnection reset(TestDb::settings());
        TestDb::reset(reset);
        TestDb::Line().addTo(reset);
        DbConnection holder(TestDb::settings());
        holder.execute(statement("lock tables jufax write"));

        DatabaseSettings s = TestDb::settings();
        s.deadline = 4; // the server waits for a lock half of it
        DatabaseWorker worker(s);
        std::exception_ptr failure;
        bool answered = false;
        const auto readLines = [](DbConnection &db) {
            return db.select(statement("select count(*) from jufax")).rowCount;
        };
        worker.run<int>(
            QStringLiteral("search"), readLines, [&](int) { answered = true; },
            [&](std::exception_ptr error) {
                failure = error;
                answered = true;
            });
        int turns = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] { ++turns; });
        ticker.start(10);
        QVERIFY(waitFor([&] { return answered; }));
        QVERIFY(turns > 0); // the asker's event loop kept turning while it waited
        QVERIFY(failure);
        try {
            std::rethrow_exception(failure);
        } catch (const DbError &error) {
            QCOMPARE(error.message(), DbConnection::lockedElsewhereMessage());
            QVERIFY(!error.isConnectionLost());
        }
        holder.execute(statement("unlock tables"));
        int lines = -1;
        worker.run<int>(
            QStringLiteral("search"), readLines, [&](int n) { lines = n; },
            [](std::exception_ptr) { QFAIL("the connection should go on"); });
        QVERIFY(waitFor([&] { return lines >= 0; }));
        QCOMPARE(lines, 1);
    }
};

QTEST_GUILESS_MAIN(DatabaseWorkerTest)
#include "tst_databaseworker.moc"
