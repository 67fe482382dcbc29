// The common database failures in Korean, with the server's text as detail:
// real failures against the private server where one can be caused, the
// error numbers of the others.
#include "db/DbConnection.h"
#include "db/FailureMessages.h"
#include "support/TestDatabase.h"

#include <QtTest>

#include <errmsg.h>
#include <mysqld_error.h>

using Failure = DbError::Failure;
Q_DECLARE_METATYPE(DbError::Failure)

class TestFailureMessages : public QObject {
    Q_OBJECT
private slots:
    void realFailures_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("advice");
        QTest::newRow("no server on the port") << "port" << Failure::CannotConnect << "데이터베이스 서버에 연결할 수 없습니다.";
        QTest::newRow("wrong password") << "password" << Failure::AccessDenied << "데이터베이스 서버가 접속을 거부했습니다.";
        QTest::newRow("TLS asked of a clear-text server") << "tls" << Failure::TlsRefused
                                                          << "데이터베이스 서버와 암호화된 연결을 맺을 수 없어";
    }
    void realFailures()
    {
        QFETCH(QString, cause);
        QFETCH(Failure, failure);
        QFETCH(QString, advice);
        DatabaseSettings s = TestDb::settings();
        s.connectTimeout = 2;
        if (cause == "port")
            s.port = 1;
        else if (cause == "password")
            s.password = "wrong-password-123";
        else
            s.tls = TlsMode::On;
        DbConnection db(s);
        try {
            db.orderList.clear();
            db.orderList.add("select 1");
            db.orderList.open();
            QFAIL("connected");
        } catch (const DbError &e) {
            QCOMPARE(e.failure(), failure);
            const QString text = FailureMessages::forUser(e);
            QVERIFY2(text.startsWith(advice), qPrintable(text));
            // The server's own text follows as the detail.
            QVERIFY(text.endsWith("자세한 내용: " + e.message()));
            QVERIFY(!FailureMessages::shortText(failure).isEmpty());
        }
    }

    void errorNumbers_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("timedOut");
        QTest::addColumn<Failure>("failure");
        QTest::newRow("connection refused") << CR_CONN_HOST_ERROR << false << Failure::CannotConnect;
        QTest::newRow("socket refused") << CR_CONNECTION_ERROR << false << Failure::CannotConnect;
        QTest::newRow("unknown host") << CR_UNKNOWN_HOST << false << Failure::CannotConnect;
        QTest::newRow("server gone") << CR_SERVER_GONE_ERROR << false << Failure::ConnectionLost;
        QTest::newRow("lost during a query") << CR_SERVER_LOST << false << Failure::ConnectionLost;
        QTest::newRow("session killed") << ER_CONNECTION_KILLED << false << Failure::ConnectionLost;
        QTest::newRow("deadline passed") << CR_SERVER_LOST << true << Failure::TimedOut;
        QTest::newRow("no rights on a table") << ER_TABLEACCESS_DENIED_ERROR << false << Failure::AccessDenied;
        QTest::newRow("TLS handshake") << CR_SSL_CONNECTION_ERROR << false << Failure::TlsRefused;
        QTest::newRow("server disk full") << ER_RECORD_FILE_FULL << false << Failure::DiskFull;
        QTest::newRow("server out of space") << ER_DISK_FULL << false << Failure::DiskFull;
        QTest::newRow("duplicate key: outside the table") << ER_DUP_ENTRY << false << Failure::Other;
    }
    void errorNumbers()
    {
        QFETCH(int, code);
        QFETCH(bool, timedOut);
        QFETCH(Failure, failure);
        DbError error(QStringLiteral("server text (%1)").arg(code), unsigned(code));
        if (timedOut)
            error.markTimedOut();
        QCOMPARE(error.failure(), failure);
        const QString text = FailureMessages::forUser(error);
        if (failure == Failure::Other) {
            QCOMPARE(text, error.message());
            QVERIFY(FailureMessages::shortText(failure).isEmpty());
            return;
        }
        // Korean advice that says what to do, then the detail.
        QVERIFY(text.contains("주세요"));
        QCOMPARE(text, FailureMessages::advice(failure) + "\n\n자세한 내용: " + error.message());
    }
};

QTEST_MAIN(TestFailureMessages)
#include "tst_failuremessages.moc"
