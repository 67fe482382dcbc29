// TLS to the order server: a private server of its own with certificates
// that the test makes, and the tests' clear-text server beside it.
#include "db/DbConnection.h"
#include "db/DbError.h"
#include "support/TestDatabase.h"
#include "support/TrickleProxy.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

QString tlsDir()
{
    // Derived from the clear-text test server's directory variable by appending "-tls", so the two
    // servers' directories sit side by side.
    return qEnvironmentVariable("FAXORDERS_TEST_DB_DIR") + QStringLiteral("-tls");
}

QString cert(const QString &name)
{
    return tlsDir() + QStringLiteral("/certs/") + name;
}

// qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, and
// initTestCase stops there.
int tlsPort()
{
    return qEnvironmentVariableIntValue("FAXORDERS_TEST_TLS_DB_PORT");
}

// Runs a helper synchronously with the given environment. It returns -1 if the helper has not
// finished within two minutes, and otherwise its exit code. On a nonzero exit it prints the
// helper's stderr as a warning.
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
    // The name is appended directly to the source directory, so callers pass names that start with
    // "/".
    return qEnvironmentVariable("FAXORDERS_SOURCE_DIR") + name;
}

// The TLS server's process, to stop and continue it.
pid_t serverPid()
{
    // TestDb::serverProcess is given the TLS directory, so the pid is the TLS server's and not the
    // clear-text server's.
    return pid_t(TestDb::serverProcess(tlsDir()));
}

// exitCode stays -1 when the run did not finish within 90 seconds, and ms then stays 0.
struct CliRun {
    int exitCode = -1;
    QString error;
    qint64 ms = 0;
};

CliRun cli(const QStringList &args, const QMap<QString, QString> &env)
{
    // Starts from the whole system environment and overlays env, so an entry in env replaces an
    // inherited variable of the same name.
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (auto it = env.begin(); it != env.end(); ++it)
        e.insert(it.key(), it.value());
    QProcess p;
    p.setProcessEnvironment(e);
    QElapsedTimer clock;
    // The clock starts before start(), so ms includes the process's start-up.
    clock.start();
    p.start(QStringLiteral(FAXORDERS_CLI_PATH), args);
    CliRun r;
    if (!p.waitForFinished(90000)) {
        // A run that overstays is killed and waited for, and the default CliRun is returned.
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.ms = clock.elapsed();
    // -2 marks a crash, so it can't be mistaken for a normal exit status such as the 1 that the
    // deadline tests expect.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.error = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace

// Runs DbConnection and the command-line tool against the TLS server that initTestCase starts.
// TrickleProxy instances sit between client and server to record, slow or stall the traffic.
class TestDbTls : public QObject {
    Q_OBJECT
private:
    DatabaseSettings tlsServer(TlsMode mode, const QString &host, const QString &ca) const
    {
        // Keeps the test settings' user, password and schema, and points them at the TLS port with
        // the given mode and CA. An empty ca means that no CA file is given. Callers may then move
        // the port to the clear-text server or to a proxy.
        DatabaseSettings s = TestDb::settings();
        s.host = host;
        s.port = tlsPort();
        s.tls = mode;
        s.tlsCa = ca;
        return s;
    }

    // How many bytes the TLS server sends up to the end of the login: a proxy
    // passes them at once before it trickles or stops.
    std::size_t loginBytes() const
    {
        // With a zero pause and a size_t(-1) allowance, this proxy forwards everything unslowed
        // and only counts.
        TrickleProxy measure(tlsPort(), std::chrono::milliseconds(0), std::size_t(-1));
        // Uses the same mode and empty CA as deadlineOverTls and commandLineDeadline, so the
        // measured count fits the handshake that their proxies let through.
        DatabaseSettings s = tlsServer(TlsMode::On, "127.0.0.1", QString());
        s.port = measure.port();
        DbConnection db(s);
        db.connect();
        return measure.passedToClients();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(tlsPort() > 0);
        const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // make-certs.sh writes into the certs directory, where cert() looks for ca.pem,
        // other-ca.pem, the server's pair and the client's pair.
        QCOMPARE(run("bash", {script("/tests/support/make-certs.sh"), tlsDir() + "/certs"}, env), 0);
        QProcessEnvironment server = env;
        // The TLS files go to db.sh only in this copy of the environment, so other helpers run
        // without them.
        server.insert("FAXORDERS_DB_SERVER_OPTIONS", "--ssl-ca=" + cert("ca.pem") + " --ssl-cert=" + cert("server.pem")
                                                         + " --ssl-key=" + cert("server-key.pem"));
        // A nonzero exit here fails initTestCase, and with it every test in the class.
        QCOMPARE(run("bash", {script("/scripts/db.sh"), "start", tlsDir(), QString::number(tlsPort())}, server), 0);
    }

    void cleanupTestCase()
    {
        // The exit code is not checked, so cleanupTestCase itself never fails.
        run("bash", {script("/scripts/db.sh"), "stop", tlsDir()}, QProcessEnvironment::systemEnvironment());
    }

    // The server's certificate names "localhost" and is signed by the tests' CA.
    void connection_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("ca");
        // When false, connection() sends the client to the clear-text server's port instead of the
        // TLS port.
        QTest::addColumn<bool>("tlsServer");
        QTest::addColumn<QString>("cipher"); // "" clear text, "*" any cipher, "refused"
        QTest::addColumn<QString>("reason"); // part of the refusal's message
        const QString untrusted = "서버의 인증서를 믿을 수 없";
        const QString noTls = "서버가 암호화를 지원하지 않습니다";
        QTest::newRow("verified") << int(TlsMode::Verify) << "localhost" << cert("ca.pem") << true << "*"
                                  << "";
        QTest::newRow("wrong CA") << int(TlsMode::Verify) << "localhost" << cert("other-ca.pem") << true << "refused"
                                  << untrusted;
        // Under Verify with no CA file given, the rows expect the system store to be used, and it
        // lacks the tests' CA.
        QTest::newRow("system store lacks the CA")
            << int(TlsMode::Verify) << "localhost" << QString() << true << "refused" << untrusted;
        QTest::newRow("host name mismatch")
            << int(TlsMode::Verify) << "127.0.0.1" << cert("ca.pem") << true << "refused"
            << "인증서의 이름이 서버 이름과 다릅니다";
        QTest::newRow("encrypted, unchecked") << int(TlsMode::On) << "127.0.0.1" << QString() << true << "*"
                                              << "";
        QTest::newRow("on: the CA given is checked") << int(TlsMode::On) << "127.0.0.1" << cert("ca.pem") << true << "*"
                                                     << "";
        QTest::newRow("on: wrong CA") << int(TlsMode::On) << "127.0.0.1" << cert("other-ca.pem") << true << "refused"
                                      << untrusted;
        // Off against the TLS server connects in clear text, so Ssl_cipher comes back empty.
        QTest::newRow("off stays clear") << int(TlsMode::Off) << "127.0.0.1" << QString() << true << ""
                                         << "";
        QTest::newRow("verify: clear-text server")
            << int(TlsMode::Verify) << "localhost" << cert("ca.pem") << false << "refused" << noTls;
        QTest::newRow("on: clear-text server")
            << int(TlsMode::On) << "127.0.0.1" << QString() << false << "refused" << noTls;
    }
    void connection()
    {
        QFETCH(int, mode);
        QFETCH(QString, host);
        QFETCH(QString, ca);
        QFETCH(bool, tlsServer);
        QFETCH(QString, cipher);
        QFETCH(QString, reason);
        // this-> is needed because the local bool tlsServer hides the member function.
        DatabaseSettings s = this->tlsServer(TlsMode(mode), host, ca);
        if (!tlsServer)
            s.port = TestDb::settings().port;
        DbConnection db(s);
        try {
            // A refused connection arrives here as DbError, which sends the row to the catch
            // block.
            const ResultSet status = TestDb::select(db, "show session status like 'Ssl_cipher'");
            // Reaching this line means that the query ran, which fails every row that expects
            // "refused".
            QVERIFY2(cipher != "refused", "connected");
            // The Value column holds the cipher name, or nothing for a clear-text session. Only
            // emptiness is compared, so "*" accepts any cipher.
            const QString got = status.text(0, status.indexOf("Value"));
            QCOMPARE(got.isEmpty(), cipher.isEmpty());
        } catch (const DbError &error) {
            QVERIFY2(cipher == "refused", qPrintable(error.message()));
            // A refusal must not leave the connection counted as open.
            QVERIFY(!db.isConnected());
            // Korean, and naming the server.
            QVERIFY2(error.message().startsWith("데이터베이스 서버 " + host + ":" + QString::number(s.port)),
                     qPrintable(error.message()));
            // Every TLS refusal shares one phrase, and the row's reason must follow it. For
            // example, the "wrong CA" message carries both that phrase and the untrusted text.
            QVERIFY(error.message().contains("암호화된 연결을 맺을 수 없어"));
            QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
            // A certificate refused is not a server without TLS.
            if (reason != "서버가 암호화를 지원하지 않습니다")
                QVERIFY2(!error.message().contains("서버가 암호화를 지원하지 않습니다"), qPrintable(error.message()));
        }
    }

    // With TLS asked for, a server whose greeting offers none is left before
    // anything is sent: a proxy records every byte the client sends.
    void noLoginBeforeTls_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("refused");
        // The recorder forwards to the clear-text server, so both TLS modes must give up after its
        // greeting.
        QTest::newRow("on") << int(TlsMode::On) << "127.0.0.1" << true;
        QTest::newRow("verify") << int(TlsMode::Verify) << "localhost" << true;
        // The recorder sees the login when it goes out in clear text.
        QTest::newRow("off: the recorder sees the login") << int(TlsMode::Off) << "127.0.0.1" << false;
    }
    void noLoginBeforeTls()
    {
        QFETCH(int, mode);
        QFETCH(QString, host);
        QFETCH(bool, refused);
        // Zero pause and unlimited allowance: the proxy only records what passes.
        TrickleProxy recorder(TestDb::settings().port, std::chrono::milliseconds(0), std::size_t(-1));
        DatabaseSettings s = tlsServer(TlsMode(mode), host, cert("ca.pem"));
        s.port = recorder.port();
        DbConnection db(s);
        try {
            db.connect();
            QVERIFY(!refused);
        } catch (const DbError &error) {
            QVERIFY2(refused, qPrintable(error.message()));
            // The refusal must be the no-TLS one, since no handshake was ever tried.
            QVERIFY2(error.message().contains("서버가 암호화를 지원하지 않습니다"), qPrintable(error.message()));
        }
        // Holds every byte that the client wrote through the proxy, including bytes written before
        // the refusal.
        const std::string sent = recorder.sentByClients();
        const bool userSeen = sent.find(s.user.toStdString()) != std::string::npos;
        const bool schemaSeen = sent.find(s.schema.toStdString()) != std::string::npos;
        if (refused) {
            // Not a byte: no TLS request, no user name, no schema, no password hash.
            QCOMPARE(sent.size(), std::size_t(0));
        } else {
            // The clear-text login carries the user and the schema. Seeing them proves that the
            // recorder catches a login, which gives the zero-byte check above its meaning.
            QVERIFY(userSeen && schemaSeen);
        }
    }

    // The deadline holds over TLS, whose reads never come to the client
    // library's wait hook: a handshake that trickles, rows that trickle, and
    // a server that stops answering after the login.
    void deadlineOverTls_data()
    {
        QTest::addColumn<QString>("stage");
        QTest::newRow("handshake trickled") << "handshake";
        QTest::newRow("rows trickled") << "rows";
        QTest::newRow("server stops answering") << "stall";
        // The paused stage uses no proxy: the TLS server process itself is stopped.
        QTest::newRow("server process paused") << "paused";
    }
    void deadlineOverTls()
    {
        QFETCH(QString, stage);
        DatabaseSettings s = tlsServer(TlsMode::On, "127.0.0.1", QString());
        // A deadline of 2 seconds; the catch block expects the message for it and the TimedOut
        // failure.
        s.deadline = 2;
        std::unique_ptr<TrickleProxy> proxy;
        // Only a pause is given, and the row expects the greeting and the handshake to trickle.
        if (stage == "handshake")
            proxy = std::make_unique<TrickleProxy>(tlsPort(), std::chrono::milliseconds(200));
        else if (stage == "rows")
            proxy = std::make_unique<TrickleProxy>(tlsPort(), std::chrono::milliseconds(2), loginBytes());
        else if (stage == "stall")
            proxy = std::make_unique<TrickleProxy>(tlsPort(), std::chrono::minutes(10), loginBytes());
        if (proxy)
            s.port = proxy->port();
        DbConnection db(s);
        // The pid is taken before the try block, so the guard below can resume the server.
        const pid_t server = serverPid();
        // The guard sends SIGCONT on every exit path, including an early return from a failed
        // QVERIFY, so later tests never meet a stopped server.
        auto resume = qScopeGuard([&] {
            if (stage == "paused")
                ::kill(server, SIGCONT);
        });
        QElapsedTimer clock;
        try {
            // The connection is made before the clock starts, so only the query is timed; in the
            // handshake stage the connect is the timed step.
            if (stage != "handshake")
                db.connect();
            if (stage == "paused") {
                QVERIFY(server > 0);
                QCOMPARE(::kill(server, SIGSTOP), 0);
                // The query waits until the server has stopped, or a quick answer could slip
                // through first.
                QTRY_VERIFY(TestDb::isStopped(server));
            }
            clock.start();
            if (stage == "handshake") {
                db.connect();
            } else {
                TestDb::select(db, "select repeat('x', 200000) as filler");
            }
            // Reaching this line means that the whole answer arrived before the deadline cut it
            // off.
            QFAIL("the server was waited for to the end");
        } catch (const DbError &error) {
            QVERIFY2(error.message().contains("2초 안에"), qPrintable(error.message()));
            // s.port is the proxy's port when there is one: the message names the address that the
            // client dialled.
            QVERIFY2(error.message().contains(":" + QString::number(s.port)), qPrintable(error.message()));
            QCOMPARE(error.failure(), DbError::Failure::TimedOut);
        }
        // Near the deadline; the bound is generous for a loaded machine.
        QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
        // The timed-out connection has to be closed.
        QVERIFY(!db.isConnected());
    }

    // A user that must present a certificate: the configured client certificate.
    void clientCertificate()
    {
        QProcess p;
        // Through the TLS server's Unix socket as root, creates an account that must present a
        // client certificate (REQUIRE X509) and may only read the test schema. IF NOT EXISTS lets
        // the test run again.
        p.start("mariadb",
                {"--no-defaults", "--socket=" + tlsDir() + "/mysqld.sock", "-uroot", "-e",
                 QStringLiteral("CREATE USER IF NOT EXISTS 'velmx509'@'127.0.0.1' IDENTIFIED BY 'x' REQUIRE X509;"
                                "GRANT SELECT ON %1.* TO 'velmx509'@'127.0.0.1';")
                     .arg(TestDb::settings().schema)});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        DatabaseSettings s = tlsServer(TlsMode::On, "127.0.0.1", QString());
        s.user = "velmx509";
        s.password = "x";
        {
            DbConnection db(s);
            // With the right password but no certificate, the server refuses the account.
            QVERIFY_THROWS_EXCEPTION(DbError, db.connect());
        }
        s.tlsCert = cert("client.pem");
        s.tlsKey = cert("client-key.pem");
        DbConnection db(s);
        // The same settings plus the certificate and its key now log in.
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
        // A CA that does not match makes the command exit with status 1.
        QTest::newRow("wrong CA") << "localhost" << cert("other-ca.pem") << 1;
    }
    void commandLine()
    {
        QFETCH(QString, host);
        QFETCH(QString, ca);
        QFETCH(int, exitCode);
        // The number's account, so that the password rule lets the search look at it.
        {
            // The data goes onto the TLS server that the command reads. Account 1, with number
            // 021112222 and 1234, matches the --fax argument below.
            DbConnection db(tlsServer(TlsMode::Verify, "localhost", cert("ca.pem")));
            TestDb::reset(db);
            TestDb::addAccount(db, 1, "021112222", "1234");
        }
        // A fresh settings path in a temporary directory, removed at scope end, keeps the
        // machine's stored settings out of the run.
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
            // On success stderr stays empty and the output starts with the "jdate" column header
            // and a tab.
            QVERIFY(p.readAllStandardOutput().startsWith("jdate\t"));
        } else {
            // On failure the message must name the host and the TLS port that were tried.
            QVERIFY2(error.contains(host + ":" + QString::number(tlsPort())), qPrintable(error));
        }
    }

    // The command line over TLS ends a command at its deadline, with the
    // time-out's message and exit status 1: a search whose rows trickle, a
    // batch confirmation whose server stops answering after the login.
    void commandLineDeadline_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("pauseMs");
        QTest::newRow("search, rows trickled")
            << QStringList{"search", "--from", "2009-09-20", "--to", "2009-09-25", "--fax", "021112222(1234)"} << 2;
        QTest::newRow("confirm --waiting, server stops answering")
            << QStringList{"confirm", "--waiting", "--fax", "021112222(1234)"} << 600000;
    }
    void commandLineDeadline()
    {
        QFETCH(QStringList, args);
        QFETCH(int, pauseMs);
        {
            // Enough rows that the list takes far longer than the deadline to trickle.
            DbConnection db(tlsServer(TlsMode::On, "127.0.0.1", QString()));
            TestDb::reset(db);
            TestDb::addAccount(db, 1, "021112222", "1234");
            // Order numbers are padded to six digits: i = 41 gives "000042", and the lines run
            // from "000001" to "000100".
            for (int i = 0; i < 100; ++i)
                TestDb::Line().order(QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0'))).addTo(db);
        }
        // The login passes at full speed, measured by loginBytes, and after it each pause is
        // pauseMs long.
        TrickleProxy proxy(tlsPort(), std::chrono::milliseconds(pauseMs), loginBytes());
        const CliRun r = cli(args, {{"FAXORDERS_DB_HOST", "127.0.0.1"},
                                    {"FAXORDERS_DB_PORT", QString::number(proxy.port())},
                                    {"FAXORDERS_DB_TLS", "on"},
                                    {"FAXORDERS_DB_DEADLINE", "3"}});
        // Status 1 at the deadline. A run that hangs comes back from cli() as -1 after 90 seconds,
        // and a crash as -2, so neither passes.
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.error.contains("3초 안에"), qPrintable(r.error));
        // The message names the proxy's port, the address that the command was given.
        QVERIFY2(r.error.contains("127.0.0.1:" + QString::number(proxy.port())), qPrintable(r.error));
        QVERIFY2(r.ms < 30000, qPrintable(QString::number(r.ms)));
    }
};

// Runs the tests under QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestDbTls)
#include "tst_dbtls.moc"
