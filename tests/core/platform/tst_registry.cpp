#include "AppError.h"
#include "platform/FileVersion.h"
#include "platform/Registry.h"
#include "support/TempSettings.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

#include <sys/stat.h>

static const QString kKey = QStringLiteral("SOFTWARE\\KARNOVA\\");

class TestRegistry : public QObject {
    Q_OBJECT
private slots:
    void missingValueReadsEmptyAndCreatesTheStore()
    {
        TempSettings settings;
        QVERIFY(!QFileInfo::exists(settings.path()));
        QCOMPARE(readRegString(kKey, "fax_client_no"), QString());
        QVERIFY(QFileInfo::exists(settings.path()));
        QCOMPARE(readRegString(kKey, "fax_client_no"), QString());
    }

    // The file holds passwords: its owner alone may read it, whether it is
    // created by a read, by a write, or rewritten after being more open.
    void settingsFileIsPrivate_data()
    {
        QTest::addColumn<QString>("start");
        QTest::newRow("created by a read") << "read";
        QTest::newRow("created by a write") << "none";
        QTest::newRow("world-readable before") << "open";
    }
    void settingsFileIsPrivate()
    {
        QFETCH(QString, start);
        TempSettings settings;
        const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
        auto mode = [&] {
            struct stat st {};
            stat(QFile::encodeName(settings.path()).constData(), &st);
            return st.st_mode & 0777;
        };
        if (start == "read") {
            readRegString(kKey, "fax_client_no");
            QCOMPARE(mode(), 0600u);
        } else if (start == "open") {
            writeRegString(kKey, "fax_client_sort", "1");
            QVERIFY(QFile::setPermissions(settings.path(), ownerOnly | QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther));
        }
        writeRegString(kKey, "fax_client_no", "021112222(1234)");
        QCOMPARE(mode(), 0600u);
        QCOMPARE(readRegString(kKey, "fax_client_no"), QStringLiteral("021112222(1234)"));
    }

    void writeThenReadKeepsTextExactly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("list") << "021112222(1234),0311234567(5678)";
        QTest::newRow("one") << "021112222(1234)";
        QTest::newRow("blanks and hangul") << " 팩스 (12) ";
        QTest::newRow("semicolon and quote") << "a;b\"c";
        QTest::newRow("empty") << "";
    }
    void writeThenReadKeepsTextExactly()
    {
        QFETCH(QString, text);
        TempSettings settings;
        writeRegString(kKey, "fax_client_no", text);
        writeRegString(kKey, "fax_client_sort", "2");
        QCOMPARE(readRegString(kKey, "fax_client_no"), text);
        QCOMPARE(readRegString(kKey, "fax_client_sort"), QStringLiteral("2"));
    }

    void valuesAreTopLevelKeysOfTheIniFile()
    {
        TempSettings settings;
        writeRegString(kKey, "fax_client_sort", "1");
        QFile f(settings.path());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray content = f.readAll();
        QVERIFY2(content.contains("[General]") && content.contains("fax_client_sort=1"), content.constData());
    }

    void handEditedListWithoutQuotesReadsAsOneText()
    {
        TempSettings settings;
        settings.writeRaw("[General]\nfax_client_no=021112222(1234),0311234567(5678)\n");
        QCOMPARE(readRegString(kKey, "fax_client_no"), QStringLiteral("021112222(1234),0311234567(5678)"));
    }

    void brokenFilesReadAsNoValue()
    {
        TempSettings settings;
        settings.writeRaw(QByteArray("\x00\xff\xfe garbage [[[ =\n"));
        QCOMPARE(readRegString(kKey, "fax_client_no"), QString());
        settings.writeRaw(QByteArray());
        QCOMPARE(readRegString(kKey, "fax_client_no"), QString());
        // Writing replaces what could not be read.
        writeRegString(kKey, "fax_client_no", "021112222(1234)");
        QCOMPARE(readRegString(kKey, "fax_client_no"), QStringLiteral("021112222(1234)"));
    }

    void refusedWriteRaisesAnError()
    {
        TempSettings settings;
        // No folder can be created under /proc, not even by root.
        qputenv("FAXORDERS_MACHINE_SETTINGS", "/proc/faxorders/machine.ini");
        QVERIFY_THROWS_EXCEPTION(AppError, writeRegString(kKey, "fax_client_sort", "1"));
    }

    void unwritableLocationRaisesAnError()
    {
        TempSettings settings;
        // A folder where the file should be: no user, root included, can write it.
        QDir().mkpath(settings.path());
        QVERIFY_THROWS_EXCEPTION(AppError, writeRegString(kKey, "fax_client_sort", "1"));
        QCOMPARE(readRegString(kKey, "fax_client_sort"), QString());
    }

    void versionHasFourParts()
    {
        QVERIFY(QRegularExpression("^\\d+\\.\\d+\\.\\d+\\.\\d+$").match(fileVersionText()).hasMatch());
    }
};

QTEST_APPLESS_MAIN(TestRegistry)
#include "tst_registry.moc"
