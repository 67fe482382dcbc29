/*
 * Tests the machine settings store behind readRegString, writeRegString and guardMachineSettings,
 * which keep values in an INI file whose path is read from FAXORDERS_MACHINE_SETTINGS. Each test's
 * TempSettings supplies that path, and two tests override it with qputenv. Reads of a missing or
 * unparsable file give empty text and create nothing, while a path that is not a regular file,
 * reached directly or through a link, is refused with an AppError naming it. Writes keep text
 * exactly and leave a file holding passwords readable by its owner only; guardMachineSettings
 * reports a more open one and narrows it.
 */
#include "AppError.h"
#include "platform/FileVersion.h"
#include "platform/Registry.h"
#include "support/TempSettings.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// The key path is passed on every call, yet valuesAreTopLevelKeysOfTheIniFile shows values landing
// under [General], not under a section named after it.
static const QString kKey = QStringLiteral("SOFTWARE\\KARNOVA\\");

class TestRegistry : public QObject {
    Q_OBJECT
private slots:
    // Reading creates nothing: neither the file nor its folders.
    void missingStoreReadsEmptyAndStaysMissing()
    {
        TempSettings settings;
        // Both a file in an existing folder and one two missing folders deeper are tried.
        const QString deep = QFileInfo(settings.path()).absolutePath() + "/a/b/machine.ini";
        for (const QString &path : {settings.path(), deep}) {
            qputenv("FAXORDERS_MACHINE_SETTINGS", QFile::encodeName(path));
            QCOMPARE(readRegString(kKey, "fax_client_no"), QString());
            // With no file there is nothing to report, so the notice is empty.
            QCOMPARE(guardMachineSettings(), QString());
            QVERIFY(!QFileInfo::exists(path));
        }
        // The missing folders must not have been made either.
        QVERIFY(!QFileInfo::exists(QFileInfo(deep).absolutePath()));
    }

    // What is not a regular file is refused by reads and writes alike,
    // naming it, without blocking (a FIFO) and without creating anything
    // (a link to nothing keeps pointing to nothing).
    void storeThatIsNotARegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("link to nothing") << "dangling";
        QTest::newRow("folder") << "folder";
        QTest::newRow("link to a device") << "device";
        QTest::newRow("link to a FIFO") << "fifo link";
    }
    void storeThatIsNotARegularFile()
    {
        QFETCH(QString, kind);
        TempSettings settings;
        const QString path = settings.path();
        const QString target = QFileInfo(path).absolutePath() + "/target";
        const QByteArray p = QFile::encodeName(path), t = QFile::encodeName(target);
        // Each kind is set at the settings path; only the last puts a FIFO behind a link.
        if (kind == "fifo")
            QCOMPARE(mkfifo(p.constData(), 0600), 0);
        else if (kind == "dangling")
            QCOMPARE(symlink(t.constData(), p.constData()), 0);
        else if (kind == "folder")
            QVERIFY(QDir().mkpath(path));
        else if (kind == "device")
            QCOMPARE(symlink("/dev/null", p.constData()), 0);
        else {
            QCOMPARE(mkfifo(t.constData(), 0600), 0);
            QCOMPARE(symlink(t.constData(), p.constData()), 0);
        }
        // Read, write and guard are each tried, and each must fail with the path in its message.
        for (int attempt = 0; attempt < 3; ++attempt) {
            try {
                if (attempt == 0)
                    readRegString(kKey, "fax_client_no");
                else if (attempt == 1)
                    writeRegString(kKey, "fax_client_no", "021112222(1234)");
                else
                    guardMachineSettings();
                QFAIL("not refused");
            } catch (const AppError &e) {
                QVERIFY2(e.message().contains(path), qPrintable(e.message()));
            }
        }
        // A write through a dangling link must not create its target.
        if (kind == "dangling")
            QVERIFY(!QFileInfo::exists(target));
    }

    // A link to a regular file is read and written through.
    void linkToARegularFile()
    {
        TempSettings settings;
        const QString target = QFileInfo(settings.path()).absolutePath() + "/real.ini";
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[General]\nfax_client_sort=2\n");
        f.close();
        // The settings path becomes a link to the file written above.
        QCOMPARE(symlink(QFile::encodeName(target).constData(), QFile::encodeName(settings.path()).constData()), 0);
        QCOMPARE(readRegString(kKey, "fax_client_sort"), QStringLiteral("2"));
        // The write must reach the linked file, which then reads back as 3.
        writeRegString(kKey, "fax_client_sort", "3");
        QCOMPARE(readRegString(kKey, "fax_client_sort"), QStringLiteral("3"));
    }

    // A file that holds passwords and that others may read is reported, and
    // made owner-only when this process owns it; one without passwords is left alone.
    void openFileWithPasswords_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("reported");
        QTest::newRow("passwords") << QByteArray("[General]\nfax_client_no=\"021112222(1234)\"\n") << true;
        QTest::newRow("no passwords") << QByteArray("[General]\nfax_client_sort=1\n") << false;
    }
    void openFileWithPasswords()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, reported);
        TempSettings settings;
        settings.writeRaw(content);
        // Mode 0644: group and others may read.
        QVERIFY(QFile::setPermissions(settings.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        const QString notice = guardMachineSettings();
        struct stat st { };
        stat(QFile::encodeName(settings.path()).constData(), &st);
        if (reported) {
            // The notice names the file and its old mode, 644, but never the password.
            QVERIFY2(notice.contains(settings.path()) && notice.contains("644") && !notice.contains("1234"),
                     qPrintable(notice));
            // The guard then narrowed the file to 0600.
            QCOMPARE(st.st_mode & 0777, 0600u);
        } else {
            QCOMPARE(notice, QString());
            // Without passwords the mode stays 0644.
            QCOMPARE(st.st_mode & 0777, 0644u);
        }
    }

    // The file holds passwords: its owner alone may read it, whether it is
    // created by a write or rewritten after being more open.
    void settingsFileIsPrivate_data()
    {
        QTest::addColumn<QString>("start");
        QTest::newRow("created by a write") << "none";
        QTest::newRow("world-readable before") << "open";
    }
    void settingsFileIsPrivate()
    {
        QFETCH(QString, start);
        TempSettings settings;
        const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
        auto mode = [&] {
            struct stat st { };
            stat(QFile::encodeName(settings.path()).constData(), &st);
            return st.st_mode & 0777;
        };
        if (start == "open") {
            writeRegString(kKey, "fax_client_sort", "1");
            // Widened to 0646, so others can even write, before the second write.
            QVERIFY(QFile::setPermissions(settings.path(),
                                          ownerOnly | QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther));
        }
        writeRegString(kKey, "fax_client_no", "021112222(1234)");
        // Writing a password leaves the file at 0600 in both cases.
        QCOMPARE(mode(), 0600u);
        QCOMPARE(readRegString(kKey, "fax_client_no"), QStringLiteral("021112222(1234)"));
    }

    void writeThenReadKeepsTextExactly_data()
    {
        // Commas, quotes, a semicolon, blanks at either end, hangul and the empty text must all
        // come back unchanged.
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
        // A second key, written after, must not disturb the first.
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
        // Unquoted commas in a hand-edited file still read as one text, commas kept.
        settings.writeRaw("[General]\nfax_client_no=021112222(1234),0311234567(5678)\n");
        QCOMPARE(readRegString(kKey, "fax_client_no"), QStringLiteral("021112222(1234),0311234567(5678)"));
    }

    void brokenFilesReadAsNoValue()
    {
        TempSettings settings;
        // A NUL, invalid bytes and stray brackets, and then an empty file, each read as no value
        // rather than an error.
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
        QVERIFY_THROWS_EXCEPTION(AppError, readRegString(kKey, "fax_client_sort"));
    }

    void versionHasFourParts()
    {
        // Four dot-separated runs of digits, nothing else.
        QVERIFY(QRegularExpression("^\\d+\\.\\d+\\.\\d+\\.\\d+$").match(fileVersionText()).hasMatch());
    }
};

QTEST_APPLESS_MAIN(TestRegistry)
#include "tst_registry.moc"
