// The common database failures in Korean, with the server's text as detail:
// real failures against the private server where one can be caused, the
// error numbers of the others.
#include "db/DbConnection.h"
#include "db/FailureMessages.h"
#include "support/TestDatabase.h"

#include <QTcpServer>
#include <QtTest>

#include <errmsg.h>
#include <mysqld_error.h>

using Failure = DbError::Failure;
Q_DECLARE_METATYPE(DbError::Failure)

class TestFailureMessages : public QObject {
    Q_OBJECT
private slots:
    // Real failures of the private server: Korean advice that names the
    // server tried and says what to do, the server's words as the detail.
    void realFailures_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("advice");
        QTest::newRow("no server on the port") << "port" << Failure::CannotConnect << "에 연결할 수 없습니다.";
        QTest::newRow("no such host") << "host" << Failure::CannotConnect << "에 연결할 수 없습니다.";
        // A port that takes the connection but never greets (a server
        // stuck before the login): the connection could not be made.
        QTest::newRow("no greeting") << "greeting" << Failure::CannotConnect << "에 연결할 수 없습니다.";
        QTest::newRow("wrong password") << "password" << Failure::AccessDenied << "이(가) 접속을 거부했습니다.";
        QTest::newRow("no such database") << "schema" << Failure::AccessDenied << "데이터베이스 이름(name)";
        QTest::newRow("TLS asked of a clear-text server")
            << "tls" << Failure::TlsRefused << "암호화된 연결을 맺을 수 없어";
        QTest::newRow("a statement the server refuses")
            << "statement" << Failure::Other << "이(가) 요청을 처리하지 못했습니다.";
    }
    void realFailures()
    {
        QFETCH(QString, cause);
        QFETCH(Failure, failure);
        QFETCH(QString, advice);
        DatabaseSettings s = TestDb::settings();
        s.connectTimeout = 2;
        QTcpServer silent; // listens; the kernel accepts, nobody answers
        if (cause == "greeting") {
            QVERIFY(silent.listen(QHostAddress::LocalHost));
            s.port = silent.serverPort();
            s.readTimeout = 2;
        }
        if (cause == "port")
            s.port = 1;
        else if (cause == "host")
            s.host = "no-such-host.invalid";
        else if (cause == "password")
            s.password = "wrong-password-123";
        else if (cause == "schema")
            s.schema = "no_such_schema";
        else if (cause == "tls")
            s.tls = TlsMode::On;
        DbConnection db(s);
        try {
            TestDb::select(db, cause == "statement" ? "select no_such_column from jufax" : "select 1");
            QFAIL("ran");
        } catch (const DbError &e) {
            QCOMPARE(e.failure(), failure);
            const QString text = e.message();
            const QString server = "데이터베이스 서버 " + s.host + ":" + QString::number(s.port) + " ";
            QVERIFY2(text.startsWith(server), qPrintable(text));
            QVERIFY2(text.contains(advice), qPrintable(text));
            QVERIFY2(text.contains("주세요"), qPrintable(text));
            // The server's own words follow as the detail, and nothing English comes before them.
            QVERIFY(!e.detail().isEmpty());
            QVERIFY2(text.endsWith("\n\n자세한 내용: " + e.detail()), qPrintable(text));
            const QString advicePart = text.left(text.indexOf("\n\n"));
            QVERIFY2(!advicePart.contains(e.detail()), qPrintable(advicePart));
            if (failure != Failure::Other)
                QVERIFY(!FailureMessages::shortText(failure).isEmpty());
        }
    }

    // Every failure the table knows: its advice in Korean, naming the
    // server, saying what to do; the detail after it.
    void table_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("timedOut");
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("advice");
        QTest::newRow("connection refused")
            << CR_CONN_HOST_ERROR << false << Failure::CannotConnect << "에 연결할 수 없습니다";
        QTest::newRow("socket refused") << CR_CONNECTION_ERROR << false << Failure::CannotConnect
                                        << "에 연결할 수 없습니다";
        QTest::newRow("unknown host") << CR_UNKNOWN_HOST << false << Failure::CannotConnect << "에 연결할 수 없습니다";
        QTest::newRow("server gone") << CR_SERVER_GONE_ERROR << false << Failure::ConnectionLost
                                     << "연결이 끊어졌습니다";
        QTest::newRow("lost during a query")
            << CR_SERVER_LOST << false << Failure::ConnectionLost << "연결이 끊어졌습니다";
        QTest::newRow("session killed") << ER_CONNECTION_KILLED << false << Failure::ConnectionLost
                                        << "연결이 끊어졌습니다";
        QTest::newRow("deadline passed") << CR_SERVER_LOST << true << Failure::TimedOut << "제때 응답하지 않았습니다";
        QTest::newRow("no rights on a table")
            << ER_TABLEACCESS_DENIED_ERROR << false << Failure::AccessDenied << "접속을 거부했습니다";
        QTest::newRow("unknown database")
            << ER_BAD_DB_ERROR << false << Failure::UnknownDatabase << "데이터베이스 이름(name)을 확인";
        QTest::newRow("TLS handshake") << CR_SSL_CONNECTION_ERROR << false << Failure::TlsRefused
                                       << "암호화된 연결을 맺을 수 없어";
        QTest::newRow("server disk full") << ER_RECORD_FILE_FULL << false << Failure::DiskFull << "저장 공간이 부족해";
        QTest::newRow("server out of space") << ER_DISK_FULL << false << Failure::DiskFull << "저장 공간이 부족해";
        QTest::newRow("duplicate key: outside the table")
            << ER_DUP_ENTRY << false << Failure::Other << "요청을 처리하지 못했습니다";
    }
    void table()
    {
        QFETCH(int, code);
        QFETCH(bool, timedOut);
        QFETCH(Failure, failure);
        QFETCH(QString, advice);
        DbError error(QStringLiteral("server text (%1)").arg(code), unsigned(code));
        if (timedOut)
            error.markTimedOut();
        QCOMPARE(error.failure(), failure);
        QCOMPARE(FailureMessages::shortText(failure).isEmpty(), failure == Failure::Other);
        const QString server = QStringLiteral("db.example.com:3306");
        const QString text = FailureMessages::forUser(failure, server, error.message());
        QVERIFY2(text.startsWith("데이터베이스 서버 " + server + " "), qPrintable(text));
        QVERIFY2(text.contains(advice), qPrintable(text));
        QVERIFY(text.contains("주세요"));
        QCOMPARE(text, FailureMessages::advice(failure, server) + "\n\n자세한 내용: " + error.message());
        // With no detail, the advice stands alone.
        QCOMPARE(FailureMessages::forUser(failure, server, QString()), FailureMessages::advice(failure, server));
    }
};

QTEST_MAIN(TestFailureMessages)
#include "tst_failuremessages.moc"
