// The window with a configuration it cannot use: the error box names the
// file or variable, and nothing goes on to connect.
#include "app/gui/ConfigurationLoad.h"
#include "support/RecordingInteraction.h"

#include <QTemporaryDir>
#include <QtTest>

class TestWindowConfig : public QObject {
    Q_OBJECT
private:
    // Kept for the object's lifetime so its path exists while every row runs; it serves both as a
    // configuration name that is a folder and as the parent of a file that is never created.
    QTemporaryDir dir_;

private slots:
    void refusedBeforeConnecting_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QByteArray>("port");
        QTest::addColumn<QString>("named");
        const QByteArray folder = dir_.path().toUtf8();
        QTest::newRow("config is a folder") << folder << QByteArray() << QString::fromUtf8(folder);
        // Keeps the run's own configuration so only the port is wrong; 99999 lies above 65535, the
        // highest TCP port.
        QTest::newRow("port out of range")
            << qgetenv("FAXORDERS_CONFIG") << QByteArray("99999") << QStringLiteral("FAXORDERS_DB_PORT");
        // A file named on purpose that is not there never means the demo database.
        const QByteArray missing = (dir_.path() + "/missing.ini").toUtf8();
        QTest::newRow("named file missing") << missing << QByteArray() << QString::fromUtf8(missing);
        // With no file name to quote, the error must name the variable itself.
        QTest::newRow("empty name") << QByteArray("") << QByteArray() << QStringLiteral("FAXORDERS_CONFIG");
    }
    void refusedBeforeConnecting()
    {
        QFETCH(QByteArray, config);
        QFETCH(QByteArray, port);
        QFETCH(QString, named);
        const QByteArray oldConfig = qgetenv("FAXORDERS_CONFIG"), oldPort = qgetenv("FAXORDERS_DB_PORT");
        qputenv("FAXORDERS_CONFIG", config);
        // An empty port leaves the variable as the run had it.
        if (!port.isEmpty())
            qputenv("FAXORDERS_DB_PORT", port);
        RecordingInteraction messages;
        const bool loaded = loadConfigurationOrShowError(messages).has_value();
        // Restored before any check, since a failing QVERIFY returns at once and would leave later
        // rows with this row's environment.
        qputenv("FAXORDERS_CONFIG", oldConfig);
        qputenv("FAXORDERS_DB_PORT", oldPort);
        QVERIFY(!loaded);
        QCOMPARE(messages.errors.size(), 1);
        QVERIFY2(messages.errors.first().contains(named), qPrintable(messages.errors.first()));
    }

    // Relies on the environment the test runs in naming a usable configuration.
    void usableConfigurationShowsNothing()
    {
        RecordingInteraction messages;
        QVERIFY(loadConfigurationOrShowError(messages).has_value());
        QVERIFY(messages.errors.isEmpty());
    }
};

QTEST_MAIN(TestWindowConfig)
#include "tst_windowconfig.moc"
