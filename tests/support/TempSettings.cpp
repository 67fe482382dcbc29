#include "TempSettings.h"

#include <QFile>

TempSettings::TempSettings() : previous_(qgetenv("FAXORDERS_MACHINE_SETTINGS"))
{
    qputenv("FAXORDERS_MACHINE_SETTINGS", path().toLocal8Bit());
}

TempSettings::~TempSettings()
{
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
