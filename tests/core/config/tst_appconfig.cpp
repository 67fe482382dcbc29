#include "config/AppConfig.h"

#include <QTemporaryDir>
#include <QtTest>

class TestAppConfig : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;
    const char *vars_[5] = {"FAXORDERS_DB_HOST", "FAXORDERS_DB_PORT", "FAXORDERS_DB_USER",
                            "FAXORDERS_DB_PASSWORD", "FAXORDERS_DB_NAME"};

private slots:
    void init()
    {
        for (const char *v : vars_)
            qunsetenv(v);
    }

    void defaultsPointAtTheDemoDatabase()
    {
        AppConfig c = AppConfig::load(dir_.path() + "/missing.ini");
        QCOMPARE(c.database.host, QStringLiteral("127.0.0.1"));
        QCOMPARE(c.database.port, 3407);
        QCOMPARE(c.database.user, QStringLiteral("velm"));
        QCOMPARE(c.database.schema, QStringLiteral("tavdb"));
        QVERIFY(c.database.readTimeout > 0);
    }

    void fileThenEnvironment()
    {
        const QString path = dir_.path() + "/faxorders.ini";
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[database]\nhost=db.example\nport=3310\nuser=u1\npassword=p1\nname=other\nread_timeout=7\n");
        f.close();
        AppConfig c = AppConfig::load(path);
        QCOMPARE(c.database.host, QStringLiteral("db.example"));
        QCOMPARE(c.database.port, 3310);
        QCOMPARE(c.database.password, QStringLiteral("p1"));
        QCOMPARE(c.database.readTimeout, 7);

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

    void brokenFilesFallBackToDefaults_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("garbage") << QByteArray("\x00\xff[[[=\n=\n[database\nhost");
        QTest::newRow("other sections only") << QByteArray("[other]\nhost=x\n");
    }
    void brokenFilesFallBackToDefaults()
    {
        QFETCH(QByteArray, content);
        const QString path = dir_.path() + "/broken.ini";
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        const AppConfig c = AppConfig::load(path);
        QCOMPARE(c.database.port, 3407);
        QCOMPARE(c.database.schema, QStringLiteral("tavdb"));
        QVERIFY(!c.exportFolder.isEmpty());
        QCOMPARE(c.cremKey, QStringLiteral("q7zk"));
        // A folder where the file should be reads as no file.
        QDir().mkpath(dir_.path() + "/folder.ini");
        QCOMPARE(AppConfig::load(dir_.path() + "/folder.ini").database.port, 3407);
    }

    void badNumbersKeepDefaults()
    {
        const QString path = dir_.path() + "/bad.ini";
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[database]\nport=abc\n");
        f.close();
        qputenv("FAXORDERS_DB_PORT", "x");
        QCOMPARE(AppConfig::load(path).database.port, 3407);
    }
};

QTEST_APPLESS_MAIN(TestAppConfig)
#include "tst_appconfig.moc"
