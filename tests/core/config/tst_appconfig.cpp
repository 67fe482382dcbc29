/*
 * Loads AppConfig from an INI file and the FAXORDERS_* environment variables, and checks the
 * result. The tests cover defaults when the file is missing, file values overridden one variable
 * at a time by the environment, the [alerts] settings, and a TLS mode chosen from the host. They
 * also check that every malformed file or value is refused with a ConfigError naming where it came
 * from. Each test writes its INI file into dir_ and passes that path to AppConfig::load. init
 * clears the listed variables before every test function and data row, so an override cannot carry
 * into the next one.
 */
#include "config/AppConfig.h"
#include "config/ConfigError.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class TestAppConfig : public QObject {
    Q_OBJECT
private:
    // Holds the INI files the tests write. "missing.ini" is never created, so loading it gives the
    // built-in values plus any environment overrides.
    QTemporaryDir dir_;
    // The variables init clears. FAXORDERS_DB_COMPRESS and FAXORDERS_DB_PREFETCH are not listed,
    // so linkOptionsAreOffUnlessAsked clears those two itself.
    const char *vars_[10] = {"FAXORDERS_DB_HOST",       "FAXORDERS_DB_PORT",     "FAXORDERS_DB_USER",
                             "FAXORDERS_DB_PASSWORD",   "FAXORDERS_DB_NAME",     "FAXORDERS_DB_TLS",
                             "FAXORDERS_DB_TLS_CA",     "FAXORDERS_DB_DEADLINE", "FAXORDERS_EXPORT_FOLDER",
                             "FAXORDERS_ANIMATION_FILE"};

private slots:
    void init()
    {
        for (const char *v : vars_)
            qunsetenv(v);
    }

    void defaultsPointAtTheDemoDatabase()
    {
        // A file that does not exist is not an error: the defaults below come back. A path that
        // exists but cannot be read is refused, as filesThatCannotBeRead shows.
        AppConfig c = AppConfig::load(dir_.path() + "/missing.ini");
        QCOMPARE(c.database.host, QStringLiteral("127.0.0.1"));
        QCOMPARE(c.database.port, 3407);
        QCOMPARE(c.database.user, QStringLiteral("velm"));
        QCOMPARE(c.database.schema, QStringLiteral("tavdb"));
        QVERIFY(c.database.readTimeout > 0);
        QCOMPARE(c.pollSeconds, 300);
    }

    // [alerts]: the poll's interval, the sound and the question on exit.
    void alertSettings_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("kind"); // AlertSound::Kind
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("askOnExit");
        const int beep = int(AlertSound::Kind::Beep), off = int(AlertSound::Kind::Off),
                  file = int(AlertSound::Kind::File);
        // 30 seconds is accepted, while 29 is refused in refused_data, so 30 is the lowest poll
        // interval allowed. When poll_seconds is left out the interval is 300, and the sound
        // defaults to a beep with the exit question on.
        QTest::newRow("the least") << QByteArray("[alerts]\npoll_seconds=30\n") << 30 << beep << QString() << true;
        QTest::newRow("ten minutes") << QByteArray("[alerts]\npoll_seconds = 600\n") << 600 << beep << QString()
                                     << true;
        QTest::newRow("section without the key") << QByteArray("[alerts]\n") << 300 << beep << QString() << true;
        // The sound keyword is matched without regard to case.
        QTest::newRow("beep, any case") << QByteArray("[alerts]\nsound = BEEP\n") << 300 << beep << QString() << true;
        QTest::newRow("off") << QByteArray("[alerts]\nsound=off\nask_on_exit=0\n") << 300 << off << QString() << false;
        // A file missing now may be there when the alert comes; else the beep sounds.
        QTest::newRow("file") << QByteArray("[alerts]\nsound=/nonexistent/chime.wav\nask_on_exit=on\n") << 300 << file
                              << QStringLiteral("/nonexistent/chime.wav") << true;
        // Quotes around the value are removed and a leading "~" becomes the home folder.
        // ask_on_exit takes off/0 as false and on as true.
        QTest::newRow("file in home") << QByteArray("[alerts]\nsound=\"~/bell.wav\"\nask_on_exit=off\n") << 300 << file
                                      << QDir::homePath() + "/bell.wav" << false;
    }
    void alertSettings()
    {
        QFETCH(QByteArray, content);
        const QString path = dir_.path() + "/alerts.ini";
        QFile f(path);
        // The same alerts.ini path is reused for every row, so Truncate keeps a longer earlier
        // file from leaving its tail behind.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        const AppConfig c = AppConfig::load(path);
        QTEST(c.pollSeconds, "seconds");
        QTEST(int(c.alertSound.kind), "kind");
        QTEST(c.alertSound.file, "file");
        QTEST(c.askOnExit, "askOnExit");
    }

    void fileThenEnvironment()
    {
        const QString path = dir_.path() + "/faxorders.ini";
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file sets every database key. read_timeout comes only from here, since there is no
        // variable for it among those the environment tests set.
        f.write("[database]\nhost=db.example\nport=3310\nuser=u1\npassword=p1\nname=other\nread_timeout=7\n");
        f.close();
        AppConfig c = AppConfig::load(path);
        QCOMPARE(c.database.host, QStringLiteral("db.example"));
        QCOMPARE(c.database.port, 3310);
        QCOMPARE(c.database.password, QStringLiteral("p1"));
        QCOMPARE(c.database.readTimeout, 7);

        // The environment overrides key by key: host, port, password and schema follow the
        // variables. user stays "u1" from the file because FAXORDERS_DB_USER is unset (init
        // cleared it).
        qputenv("FAXORDERS_DB_HOST", "10.9.9.9");
        qputenv("FAXORDERS_DB_PORT", "4406");
        qputenv("FAXORDERS_DB_PASSWORD", "secret");
        qputenv("FAXORDERS_DB_NAME", "tavdb");
        c = AppConfig::load(path);
        QCOMPARE(c.database.host, QStringLiteral("10.9.9.9"));
        QCOMPARE(c.database.port, 4406);
        QCOMPARE(c.database.user, QStringLiteral("u1"));
        QCOMPARE(c.database.password, QStringLiteral("secret"));
        QCOMPARE(c.database.schema, QStringLiteral("tavdb"));
    }

    void linkOptionsAreOffUnlessAsked()
    {
        // These two are not in vars_, so init does not clear them. They are cleared here before
        // the first load and again at the end.
        qunsetenv("FAXORDERS_DB_COMPRESS");
        qunsetenv("FAXORDERS_DB_PREFETCH");
        AppConfig c = AppConfig::load(dir_.path() + "/missing.ini");
        QVERIFY(!c.database.compress);
        QVERIFY(!c.database.prefetch);
        const QString path = dir_.path() + "/link.ini";
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[database]\ncompress=1\nprefetch=1\n");
        f.close();
        c = AppConfig::load(path);
        QVERIFY(c.database.compress);
        QVERIFY(c.database.prefetch);
        // An environment value of "0" turns off an option the file turned on, so the environment
        // wins in both directions.
        qputenv("FAXORDERS_DB_COMPRESS", "0");
        qputenv("FAXORDERS_DB_PREFETCH", "0");
        c = AppConfig::load(path);
        QVERIFY(!c.database.compress);
        QVERIFY(!c.database.prefetch);
        qunsetenv("FAXORDERS_DB_COMPRESS");
        qunsetenv("FAXORDERS_DB_PREFETCH");
    }

    // Every way a configuration can be wrong is refused with the file (or
    // variable), the key and the value named; nothing falls back to the demo.
    void refused_data()
    {
        // A null content means no file is written. The row then tests an environment variable over
        // the defaults.
        QTest::addColumn<QByteArray>("content"); // null: no file
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QByteArray>("value");
        // Compared with whether the error kind is Value. A false value here means any other kind,
        // such as an error in the file's form.
        QTest::addColumn<bool>("valueError"); // else the file itself
        QTest::addColumn<QStringList>("named");
        const QByteArray none;
        // The explicit length keeps the leading NUL byte, which would otherwise end the C string
        // before the rest.
        QTest::newRow("random bytes") << QByteArray("\x00\xff[[[=\n=\n[database\nhost", 20) << none << none << false
                                      << QStringList{"1번째 줄", "UTF-8"};
        QTest::newRow("line without =") << QByteArray("[database]\nhost\n") << none << none << false
                                        << QStringList{"2번째 줄"};
        QTest::newRow("key outside a section")
            << QByteArray("host=x\n") << none << none << false << QStringList{"1번째 줄"};
        QTest::newRow("unknown section") << QByteArray("[other]\nhost=x\n") << none << none << false
                                         << QStringList{"[other]"};
        QTest::newRow("unknown key") << QByteArray("[database]\nhots=db.example\n") << none << none << false
                                     << QStringList{"hots", "[database]"};
        QTest::newRow("key twice") << QByteArray("[database]\nport=1\nport=2\n") << none << none << false
                                   << QStringList{"3번째 줄", "port"};
        QTest::newRow("open quote") << QByteArray("[database]\npassword=\"abc\n") << none << none << false
                                    << QStringList{"2번째 줄"};
        // Each bad port is tried both in the file and in FAXORDERS_DB_PORT, and the message must
        // name the allowed maximum 65535. The file value is trimmed before being quoted and the
        // variable is not. For example, port " " is reported as "" from the file but as " " from
        // the variable.
        for (const char *port : {"33502abc", "abc", "99999", "0", "-1", " ", "3306.5"}) {
            QTest::newRow(qPrintable(QStringLiteral("file port %1").arg(port)))
                << QByteArray("[database]\nport=") + port + "\n"
                << none << none << true
                << QStringList{"[database] port", "\"" + QString::fromLatin1(port).trimmed() + "\"", "65535"};
            QTest::newRow(qPrintable(QStringLiteral("variable port %1").arg(port)))
                << none << QByteArray("FAXORDERS_DB_PORT") << QByteArray(port) << true
                << QStringList{"FAXORDERS_DB_PORT", "\"" + QString::fromLatin1(port) + "\"", "65535"};
        }
        // The message lists the accepted values; "verify" is checked as one of them.
        QTest::newRow("tls maybe") << QByteArray("[database]\ntls=maybe\n") << none << none << true
                                   << QStringList{"[database] tls", "maybe", "verify"};
        QTest::newRow("variable tls") << none << QByteArray("FAXORDERS_DB_TLS") << QByteArray("yes") << true
                                      << QStringList{"FAXORDERS_DB_TLS", "yes"};
        // tls_ca must name an existing file when it is set. An empty tls_ca is accepted, as
        // theDocumentedFormIsRead shows.
        QTest::newRow("missing CA file") << QByteArray("[database]\ntls_ca=/nonexistent/ca.pem\n") << none << none
                                         << true << QStringList{"tls_ca", "/nonexistent/ca.pem"};
        QTest::newRow("variable CA file")
            << none << QByteArray("FAXORDERS_DB_TLS_CA") << QByteArray("/nonexistent/ca.pem") << true
            << QStringList{"FAXORDERS_DB_TLS_CA", "/nonexistent/ca.pem"};
        QTest::newRow("deadline 0") << none << QByteArray("FAXORDERS_DB_DEADLINE") << QByteArray("0") << true
                                    << QStringList{"FAXORDERS_DB_DEADLINE", "\"0\""};
        QTest::newRow("file deadline") << QByteArray("[database]\ndeadline=soon\n") << none << none << true
                                       << QStringList{"[database] deadline", "soon"};
        // An empty export folder is a value error rather than a fall back to a default.
        QTest::newRow("empty export folder")
            << QByteArray("[export]\nfolder=\n") << none << none << true << QStringList{"[export] folder"};
#ifndef _WIN32
        // Windows has no empty environment variable: setting one to "" removes it.
        QTest::newRow("variable empty export folder") << none << QByteArray("FAXORDERS_EXPORT_FOLDER") << QByteArray("")
                                                      << true << QStringList{"FAXORDERS_EXPORT_FOLDER"};
#endif
        // A host that is only blanks counts as empty and is refused.
        QTest::newRow("empty host") << none << QByteArray("FAXORDERS_DB_HOST") << QByteArray(" ") << true
                                    << QStringList{"FAXORDERS_DB_HOST"};
        QTest::newRow("bad read timeout") << QByteArray("[database]\nread_timeout=30s\n") << none << none << true
                                          << QStringList{"read_timeout", "30s"};
        QTest::newRow("bad sms time-out")
            << QByteArray("[sms]\ntimeout_ms=x\n") << none << none << true << QStringList{"[sms] timeout_ms"};
        QTest::newRow("poll below 30 s") << QByteArray("[alerts]\npoll_seconds=29\n") << none << none << true
                                         << QStringList{"[alerts] poll_seconds", "29"};
        QTest::newRow("poll not a number")
            << QByteArray("[alerts]\npoll_seconds=5m\n") << none << none << true << QStringList{"poll_seconds", "5m"};
        // An unknown key is an error in the file's form, not a value error, like the unknown
        // [database] key above.
        QTest::newRow("unknown alerts key")
            << QByteArray("[alerts]\npoll=60\n") << none << none << false << QStringList{"poll"};
        // The message for an empty sound lists the keyword choices.
        QTest::newRow("sound empty") << QByteArray("[alerts]\nsound=\n") << none << none << true
                                     << QStringList{"[alerts] sound", "beep, off"};
        // A word that is not a keyword is not taken as a file name. It must be an absolute path.
        QTest::newRow("sound misspelt") << QByteArray("[alerts]\nsound=beeps\n") << none << none << true
                                        << QStringList{"[alerts] sound", "beeps", "전체 경로"};
        QTest::newRow("sound file not absolute") << QByteArray("[alerts]\nsound=sounds/chime.wav\n") << none << none
                                                 << true << QStringList{"[alerts] sound", "sounds/chime.wav"};
        // An existing folder is refused as a sound file, while a missing absolute file is accepted
        // (the "file" row of alertSettings_data).
        QTest::newRow("sound a folder") << QByteArray("[alerts]\nsound=/tmp\n") << none << none << true
                                        << QStringList{"[alerts] sound", "/tmp", "폴더"};
        QTest::newRow("ask_on_exit maybe") << QByteArray("[alerts]\nask_on_exit=maybe\n") << none << none << true
                                           << QStringList{"[alerts] ask_on_exit", "maybe"};
        QTest::newRow("ask_on_exit empty")
            << QByteArray("[alerts]\nask_on_exit=\n") << none << none << true << QStringList{"[alerts] ask_on_exit"};
    }
    void refused()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, value);
        QFETCH(bool, valueError);
        QFETCH(QStringList, named);
        const QString path = dir_.path() + "/refused.ini";
        // Removed first so that rows with null content really have no file at this path.
        QFile::remove(path);
        if (!content.isNull()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        // Only rows that name a variable set one. Rows that test the file leave the environment as
        // init left it.
        if (!variable.isEmpty())
            qputenv(variable.constData(), value);
        try {
            AppConfig::load(path);
            QFAIL("accepted");
        } catch (const ConfigError &error) {
            // Cleared as soon as the error is caught. If load accepts, QFAIL returns first and
            // init clears the variable before the next row.
            qunsetenv(variable.constData());
            QCOMPARE(error.kind() == ConfigError::Kind::Value, valueError);
            // When the error comes from the file, its path must be in the message, together with
            // every part listed for the row.
            if (!content.isNull())
                QVERIFY2(error.message().contains(path), qPrintable(error.message()));
            for (const QString &part : named)
                QVERIFY2(error.message().contains(part), qPrintable(error.message()));
        }
    }

    void filesThatCannotBeRead_data()
    {
        QTest::addColumn<QString>("path");
        // Each of these paths must fail as a File error naming the path, unlike a missing path,
        // which gives defaults.
        QTest::newRow("a folder") << dir_.path();
        // Exists, but reading it fails (also for root, who may read any mode).
        QTest::newRow("unreadable") << QStringLiteral("/proc/self/mem");
#ifndef _WIN32
        QTest::newRow("not a plain file") << QStringLiteral("/dev/null"); // a device: POSIX systems only
#endif
        // The link points at "nowhere" in dir_, which is never created, so the path exists as a
        // link but cannot be opened.
        QTest::newRow("link to nowhere") << dir_.path() + "/dangling.ini";
    }
    void filesThatCannotBeRead()
    {
        QFETCH(QString, path);
        // Made for every row, although only the "link to nowhere" row reads it.
        QFile::link(dir_.path() + "/nowhere", dir_.path() + "/dangling.ini");
        try {
            AppConfig::load(path);
            QFAIL("accepted");
        } catch (const ConfigError &error) {
            QCOMPARE(error.kind(), ConfigError::Kind::File);
            QVERIFY2(error.message().contains(path), qPrintable(error.message()));
        }
    }

    void theDocumentedFormIsRead()
    {
        const QString path = dir_.path() + "/documented.ini";
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Starts with a UTF-8 byte order mark and mixes CRLF and LF line ends. It has ";" comments
        // on their own line and after values, and blanks around "=". The password is quoted with
        // an escaped quote inside, so its ";" and "," stay part of the value.
        f.write("\xEF\xBB\xBF; the order server\n[database]\r\nhost = db.example\r\nport=3310\n"
                "password=\"p;a,s\\\"s\"   ; quoted as written\nname=tavdb\ntls=verify\ntls_ca=\ndeadline=45\n\n"
                "[export]\nfolder=~/faxprint        ; comment\n[ui]\nanimation_file=\n"
                "[sms]\nurl=https://sms.example/SMS.asmx\ntimeout_ms=5000\ncrem_key=k1\n");
        f.close();
        const AppConfig c = AppConfig::load(path);
        QCOMPARE(c.database.host, QStringLiteral("db.example"));
        QCOMPARE(c.database.port, 3310);
        QCOMPARE(c.database.password, QStringLiteral("p;a,s\"s"));
        QCOMPARE(c.database.tls, TlsMode::Verify);
        // An empty value is read as empty, not as an error, for tls_ca here and animation_file
        // below.
        QCOMPARE(c.database.tlsCa, QString());
        QCOMPARE(c.database.deadline, 45);
        // "~" is expanded, and the blanks and comment after the folder are dropped.
        QCOMPARE(c.exportFolder, QDir::homePath() + "/faxprint");
        QCOMPARE(c.animationFile, QString());
        QCOMPARE(c.cremKey, QStringLiteral("k1"));
        // The same expansion applies to the variable: "~" alone gives the home folder itself.
        qputenv("FAXORDERS_EXPORT_FOLDER", "~");
        QCOMPARE(AppConfig::load(path).exportFolder, QDir::homePath());
        qunsetenv("FAXORDERS_EXPORT_FOLDER");
    }

    // Clear text only where it never leaves the machine, unless configured.
    void tlsDefaultFollowsTheHost_data()
    {
        QTest::addColumn<QByteArray>("host");
        QTest::addColumn<QByteArray>("tls");
        QTest::addColumn<int>("mode");
        // With no tls asked for, loopback hosts (127.x.x.x, localhost, ::1) get Off and every
        // other host gets Verify. "127.0.0.1.example.com" starts like a loopback address but is a
        // name, so it gets Verify.
        QTest::newRow("demo") << QByteArray("127.0.0.1") << QByteArray() << int(TlsMode::Off);
        QTest::newRow("localhost") << QByteArray("localhost") << QByteArray() << int(TlsMode::Off);
        QTest::newRow("other loopback") << QByteArray("127.1.2.3") << QByteArray() << int(TlsMode::Off);
        QTest::newRow("IPv6 loopback") << QByteArray("::1") << QByteArray() << int(TlsMode::Off);
        QTest::newRow("server") << QByteArray("db.example.com") << QByteArray() << int(TlsMode::Verify);
        QTest::newRow("server by address") << QByteArray("203.0.113.9") << QByteArray() << int(TlsMode::Verify);
        QTest::newRow("look-alike") << QByteArray("127.0.0.1.example.com") << QByteArray() << int(TlsMode::Verify);
        // An explicit tls value wins over the host rule in both directions and is read without
        // regard to case ("ON").
        QTest::newRow("asked off") << QByteArray("db.example.com") << QByteArray("off") << int(TlsMode::Off);
        QTest::newRow("asked on") << QByteArray("db.example.com") << QByteArray("ON") << int(TlsMode::On);
        QTest::newRow("asked verify") << QByteArray("127.0.0.1") << QByteArray("verify") << int(TlsMode::Verify);
    }
    void tlsDefaultFollowsTheHost()
    {
        QFETCH(QByteArray, host);
        QFETCH(QByteArray, tls);
        QFETCH(int, mode);
        // The host is not cleared here; init clears it before the next row.
        qputenv("FAXORDERS_DB_HOST", host);
        if (!tls.isNull())
            qputenv("FAXORDERS_DB_TLS", tls);
        const TlsMode got = AppConfig::load(dir_.path() + "/missing.ini").database.tls;
        // Cleared before the comparison, because a failing QCOMPARE returns from the function.
        qunsetenv("FAXORDERS_DB_TLS");
        QCOMPARE(int(got), mode);
    }
};

QTEST_APPLESS_MAIN(TestAppConfig)
#include "tst_appconfig.moc"
