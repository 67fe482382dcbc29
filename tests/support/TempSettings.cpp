#include "TempSettings.h"

#include <QFile>

#ifdef _WIN32
#include <windows.h>

// On Windows the machine settings are the registry's: each test starts
// without the key (Wine's registry under the tests is their own).
static void removeMachineKey()
{
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\KARNOVA");
}
#else
static void removeMachineKey() { }
#endif

TempSettings::TempSettings() : previous_(qgetenv("FAXORDERS_MACHINE_SETTINGS"))
{
    removeMachineKey();
    qputenv("FAXORDERS_MACHINE_SETTINGS", path().toLocal8Bit());
}

TempSettings::~TempSettings()
{
    removeMachineKey();
    if (previous_.isEmpty())
        qunsetenv("FAXORDERS_MACHINE_SETTINGS");
    else
        qputenv("FAXORDERS_MACHINE_SETTINGS", previous_);
}

QString TempSettings::path() const
{
    return dir_.path() + QStringLiteral("/machine.ini");
}

void TempSettings::writeRaw(const QByteArray &content) const
{
    QFile f(path());
    // Owner-only, as the program keeps the file (a more open one is reported).
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate, QFile::ReadOwner | QFile::WriteOwner))
        f.write(content);
}
