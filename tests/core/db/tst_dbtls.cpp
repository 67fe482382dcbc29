// TLS to the order server: a private server of its own with certificates
// that the test makes, and the tests' clear-text server beside it.
#include "db/DbConnection.h"
#include "db/DbError.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString tlsDir()
{
    return qEnvironmentVariable("FAXORDERS_TEST_DB_DIR") + QStringLiteral("-tls");
}

QString cert(const QString &name)
{
    return tlsDir() + QStringLiteral("/certs/") + name;
}

int tlsPort()
{
    return qEnvironmentVariableIntValue("FAXORDERS_TEST_TLS_DB_PORT");
}

int run(const QString &program, const QStringList &args, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(120000))
        return -1;
    if (p.exitCode() != 0)
        qWarning("%s", p.readAllStandardError().constData());
    return p.exitCode();
}

QString script(const QString &name)
{
    return qEnvironmentVariable("FAXORDERS_SOURCE_DIR") + name;
}

} // namespace

class TestDbTls : public QObject {
    Q_OBJECT
private:
    DatabaseSettings tlsServer(TlsMode mode, const QString &host, const QString &ca) const
    {
        DatabaseSettings s = TestDb::settings();
        s.host = host;
        s.port = tlsPort();
        s.tls = mode;
        s.tlsCa = ca;
        return s;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(tlsPort() > 0);
        const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        QCOMPARE(run("bash", {script("/tests/support/make-certs.sh"), tlsDir() + "/certs"}, env), 0);
        QProcessEnvironment server = env;
        server.insert("FAXORDERS_DB_SERVER_OPTIONS", "--ssl-ca=" + cert("ca.pem") + " --ssl-cert=" + cert("server.pem")
                                                         + " --ssl-key=" + cert("server-key.pem"));
        QCOMPARE(run("bash", {script("/scripts/db.sh"), "start", tlsDir(), QString::number(tlsPort())}, server), 0);
    }

    void cleanupTestCase()
    {
        run("bash", {script("/scripts/db.sh"), "stop", tlsDir()}, QProcessEnvironment::systemEnvironment());
    }

    // The server's certificate names "localhost" and is signed by the tests' CA.
    void connection_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("ca");
        QTest::addColumn<bool>("tlsServer");
        QTest::addColumn<QString>("cipher"); // "" clear text, "*" any cipher, "refused"
        QTest::newRow("verified") << int(TlsMode::Verify) << "localhost" << cert("ca.pem") << true << "*";
        QTest::newRow("wrong CA") << int(TlsMode::Verify) << "localhost" << cert("other-ca.pem") << true << "refused";
        QTest::newRow("system store lacks the CA") << int(TlsMode::Verify) << "localhost" << QString() << true << "refused";
        QTest::newRow("host name mismatch") << int(TlsMode::Verify) << "127.0.0.1" << cert("ca.pem") << true << "refused";
        QTest::newRow("encrypted, unchecked") << int(TlsMode::On) << "127.0.0.1" << QString() << true << "*";
        QTest::newRow("off stays clear") << int(TlsMode::Off) << "127.0.0.1" << QString() << true << "";
        QTest::newRow("verify: clear-text server") << int(TlsMode::Verify) << "localhost" << cert("ca.pem") << false
                                                   << "refused";
        QTest::newRow("on: clear-text server") << int(TlsMode::On) << "127.0.0.1" << QString() << false << "refused";
    }
    void connection()
    {
        QFETCH(int, mode);
        QFETCH(QString, host);
        QFETCH(QString, ca);
        QFETCH(bool, tlsServer);
        QFETCH(QString, cipher);
        DatabaseSettings s = this->tlsServer(TlsMode(mode), host, ca);
        if (!tlsServer)
            s.port = TestDb::settings().port;
        DbConnection db(s);
        try {
            db.orderList.clear();
            db.orderList.add("show session status like 'Ssl_cipher'");
            db.orderList.open();
            QVERIFY2(cipher != "refused", "connected");
            const QString got = db.orderList.field("Value");
            QCOMPARE(got.isEmpty(), cipher.isEmpty());
        } catch (const DbError &error) {
            QVERIFY2(cipher == "refused", qPrintable(error.message()));
            QVERIFY(!db.isConnected());
            // Korean, and naming the server.
            QVERIFY2(error.message().startsWith("데이터베이스 서버 " + host + ":" + QString::number(s.port)),
                     qPrintable(error.message()));
            QVERIFY(error.message().contains("암호화된 연결을 맺을 수 없어"));
        }
    }

    // A user that must present a certificate: the configured client certificate.
    void clientCertificate()
    {
        QProcess p;
        p.start("mariadb", {"--no-defaults", "--socket=" + tlsDir() + "/mysqld.sock", "-uroot", "-e",
                            "CREATE USER IF NOT EXISTS 'velmx509'@'127.0.0.1' IDENTIFIED BY 'x' REQUIRE X509;"
                            "GRANT SELECT ON tavdb.* TO 'velmx509'@'127.0.0.1';"});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        DatabaseSettings s = tlsServer(TlsMode::On, "127.0.0.1", QString());
        s.user = "velmx509";
        s.password = "x";
        {
            DbConnection db(s);
            QVERIFY_THROWS_EXCEPTION(DbError, db.connect());
        }
        s.tlsCert = cert("client.pem");
        s.tlsKey = cert("client-key.pem");
        DbConnection db(s);
        db.connect();
        QVERIFY(db.isConnected());
    }

    // The command line with TLS settings from the environment.
    void commandLine_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("ca");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("verified") << "localhost" << cert("ca.pem") << 0;
        QTest::newRow("wrong CA") << "localhost" << cert("other-ca.pem") << 1;
    }
    void commandLine()
    {
        QFETCH(QString, host);
        QFETCH(QString, ca);
        QFETCH(int, exitCode);
        // The number's account, so that the password rule lets the search look at it.
        {
            DbConnection db(tlsServer(TlsMode::Verify, "localhost", cert("ca.pem")));
            TestDb::reset(db);
            TestDb::addAccount(db, 1, "021112222", "1234");
        }
        QTemporaryDir machine;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("FAXORDERS_MACHINE_SETTINGS", machine.filePath("machine.ini"));
        env.insert("FAXORDERS_DB_HOST", host);
        env.insert("FAXORDERS_DB_PORT", QString::number(tlsPort()));
        env.insert("FAXORDERS_DB_TLS", "verify");
        env.insert("FAXORDERS_DB_TLS_CA", ca);
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(FAXORDERS_CLI_PATH),
                {"search", "--from", "2009-09-20", "--to", "2009-09-25", "--fax", "021112222(1234)"});
        QVERIFY(p.waitForFinished(60000));
        const QString error = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), exitCode);
        if (exitCode == 0) {
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QVERIFY(p.readAllStandardOutput().startsWith("jdate\t"));
        } else {
            QVERIFY2(error.contains(host + ":" + QString::number(tlsPort())), qPrintable(error));
        }
    }
};

QTEST_GUILESS_MAIN(TestDbTls)
#include "tst_dbtls.moc"
