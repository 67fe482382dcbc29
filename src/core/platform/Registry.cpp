#include "Registry.h"

#include "AppError.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#endif

#ifdef _WIN32

namespace {

HKEY openKey(const QString &key)
{
    HKEY handle = nullptr;
    LONG rc = RegCreateKeyExW(HKEY_LOCAL_MACHINE, reinterpret_cast<LPCWSTR>(key.utf16()), 0, nullptr,
                              REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr, &handle, nullptr);
    return rc == ERROR_SUCCESS ? handle : nullptr;
}

} // namespace

QString readRegString(const QString &key, const QString &name)
{
    HKEY handle = openKey(key);
    if (!handle)
        return {};
    DWORD type = 0, size = 0;
    auto valueName = reinterpret_cast<LPCWSTR>(name.utf16());
    QString result;
    if (RegQueryValueExW(handle, valueName, nullptr, &type, nullptr, &size) == ERROR_SUCCESS
        && type == REG_SZ && size > 0) {
        QString buffer(int(size / sizeof(wchar_t)), Qt::Uninitialized);
        if (RegQueryValueExW(handle, valueName, nullptr, &type,
                             reinterpret_cast<LPBYTE>(buffer.data()), &size) == ERROR_SUCCESS) {
            buffer.truncate(int(size / sizeof(wchar_t)));
            while (buffer.endsWith(QChar(0)))
                buffer.chop(1);
            result = buffer;
        }
    }
    RegCloseKey(handle);
    return result;
}

void writeRegString(const QString &key, const QString &name, const QString &text)
{
    HKEY handle = openKey(key);
    if (!handle)
        throw AppError(QStringLiteral("레지스트리 키를 열 수 없습니다: HKEY_LOCAL_MACHINE\\%1").arg(key));
    LONG rc = RegSetValueExW(handle, reinterpret_cast<LPCWSTR>(name.utf16()), 0, REG_SZ,
                             reinterpret_cast<const BYTE *>(text.utf16()),
                             DWORD((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(handle);
    if (rc != ERROR_SUCCESS)
        throw AppError(QStringLiteral("레지스트리에 쓸 수 없습니다: %1").arg(name));
}

QString machineSettingsLocation()
{
    return QStringLiteral("HKEY_LOCAL_MACHINE");
}

#else

QString machineSettingsLocation()
{
    QString path = qEnvironmentVariable("FAXORDERS_MACHINE_SETTINGS");
    if (!path.isEmpty())
        return path;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/faxorders/machine.ini");
}

namespace {

// The file holds the registered numbers with their passwords: its owner
// alone may read it, whatever mode an earlier file had.
constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

void createPrivateFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append, kOwnerOnly))
        file.setPermissions(kOwnerOnly);
}

} // namespace

QString readRegString(const QString &, const QString &name)
{
    const QString path = machineSettingsLocation();
    if (!QFileInfo::exists(path)) {
        // Like opening a registry key with creation allowed; failing to
        // create it still reads as empty.
        createPrivateFile(path);
        return {};
    }
    QSettings store(path, QSettings::IniFormat);
    QVariant value = store.value(name);
    // A hand-edited file without quotes reads "a,b" as a list: keep it one text.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

void writeRegString(const QString &, const QString &name, const QString &text)
{
    const QString path = machineSettingsLocation();
    // Owner-only before the write: the rewritten file takes the earlier one's mode.
    createPrivateFile(path);
    QSettings store(path, QSettings::IniFormat);
    store.setValue(name, text);
    store.sync();
    if (store.status() != QSettings::NoError)
        throw AppError(QStringLiteral("설정 파일에 쓸 수 없습니다: %1").arg(path));
    QFile::setPermissions(path, kOwnerOnly);
}

#endif
