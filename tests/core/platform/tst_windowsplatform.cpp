// The Windows branches of the machine settings and the version text, run
// under Wine: values are read back through the registry's own functions,
// not only through ours.
#include "AppError.h"
#include "BuildVersion.h"
#include "platform/FileVersion.h"
#include "platform/Registry.h"
#include "support/TempSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <windows.h>

// The key path ends with a backslash, while the helpers below open the same key without one, so
// each test also checks that the program's functions accept this form and reach the key the raw
// Win32 calls open.
static const QString kKey = QStringLiteral("SOFTWARE\\KARNOVA\\");

namespace {

// The value as the registry holds it: its type and its text.
struct StoredValue {
    DWORD type = REG_NONE;
    QString text;
    bool exists = false;
};

// Reads a value through the registry API itself, not the code under test, and leaves exists false
// when either the key or the value is missing; the size passed is the buffer's length in bytes, as
// RegQueryValueExW expects, and the zeroed buffer keeps shorter strings terminated for
// fromWCharArray.
StoredValue stored(const wchar_t *name)
{
    StoredValue v;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\KARNOVA", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return v;
    wchar_t buffer[4096] = {};
    DWORD size = sizeof buffer;
    if (RegQueryValueExW(key, name, nullptr, &v.type, reinterpret_cast<LPBYTE>(buffer), &size) == ERROR_SUCCESS) {
        v.exists = true;
        v.text = QString::fromWCharArray(buffer);
    }
    RegCloseKey(key);
    return v;
}

// Opens the key for reading only, so checking never creates it.
bool keyExists()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\KARNOVA", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

} // namespace

class TestWindowsPlatform : public QObject {
    Q_OBJECT
private slots:
    void missingValueReadsEmptyAndCreatesTheKey()
    {
        TempSettings settings;
        // The key is absent at the start, so the later keyExists() shows that the read itself
        // created the key while writing no value.
        QVERIFY(!keyExists());
        QCOMPARE(readRegString(kKey, "fax_client_no"), QString());
        QVERIFY(keyExists());
        QVERIFY(!stored(L"fax_client_no").exists);
    }

    void valuesAreStringsUnderTheMachineKey_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("list") << "fax_client_no"
                              << "021112222(1234),0311234567(5678)";
        QTest::newRow("one") << "fax_client_no"
                             << "021112222(1234)";
        QTest::newRow("blanks and hangul") << "fax_client_no"
                                           << " 팩스 (12) ";
        QTest::newRow("semicolon and quote") << "fax_client_no"
                                             << "a;b\"c";
        QTest::newRow("empty") << "fax_client_no"
                               << "";
        QTest::newRow("sort choice") << "fax_client_sort"
                                     << "3";
    }
    void valuesAreStringsUnderTheMachineKey()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        TempSettings settings;
        // Writing "earlier" first shows that a second write replaces the value; for the "empty"
        // row the value must remain as an empty REG_SZ, not disappear.
        writeRegString(kKey, name, QStringLiteral("earlier"));
        writeRegString(kKey, name, text);
        // utf16() yields 16-bit units, which match wchar_t on Windows, so the name can go straight
        // to the API.
        const StoredValue v = stored(reinterpret_cast<const wchar_t *>(name.utf16()));
        QVERIFY(v.exists);
        QCOMPARE(v.type, DWORD(REG_SZ));
        QCOMPARE(v.text, text);
        QCOMPARE(readRegString(kKey, name), text);
    }

    void valueWrittenByOthersIsRead()
    {
        TempSettings settings;
        HKEY key = nullptr;
        QCOMPARE(
            RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\KARNOVA", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
            LONG(ERROR_SUCCESS));
        const wchar_t text[] = L"0212345678(9999)";
        // sizeof text counts the terminating null, so the stored REG_SZ data includes it.
        RegSetValueExW(key, L"fax_client_no", 0, REG_SZ, reinterpret_cast<const BYTE *>(text), sizeof text);
        RegCloseKey(key);
        QCOMPARE(readRegString(kKey, "fax_client_no"), QStringLiteral("0212345678(9999)"));
        QCOMPARE(machineSettingsLocation(), QStringLiteral("HKEY_LOCAL_MACHINE"));
    }

    // The program's file carries the build's version; a file without a
    // version resource gives empty text.
    void versionTextIsTheFileVersion()
    {
        // FAXORDERS_VERSION_TEXT comes from BuildVersion.h; both the no-argument form and an
        // explicit path to the running test executable must give it.
        QCOMPARE(fileVersionText(), QStringLiteral(FAXORDERS_VERSION_TEXT));
        QCOMPARE(fileVersionTextOf(QCoreApplication::applicationFilePath()), QStringLiteral(FAXORDERS_VERSION_TEXT));
        QTemporaryDir dir;
        const QString plain = dir.filePath("plain.exe");
        QFile f(plain);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A file that starts with "MZ" but holds no resources must give empty text, as must a path
        // to no file at all.
        f.write("MZ not a program");
        f.close();
        QCOMPARE(fileVersionTextOf(plain), QString());
        QCOMPARE(fileVersionTextOf(dir.filePath("missing.exe")), QString());
    }
};

QTEST_GUILESS_MAIN(TestWindowsPlatform)
#include "tst_windowsplatform.moc"
