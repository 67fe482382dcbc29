#include "Registry.h"

#include "AppError.h"
#include "text/MessageText.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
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
    if (RegQueryValueExW(handle, valueName, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ
        && size > 0) {
        QString buffer(int(size / sizeof(wchar_t)), Qt::Uninitialized);
        if (RegQueryValueExW(handle, valueName, nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()), &size)
            == ERROR_SUCCESS) {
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
                             reinterpret_cast<const BYTE *>(text.utf16()), DWORD((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(handle);
    if (rc != ERROR_SUCCESS)
        throw AppError(QStringLiteral("레지스트리에 쓸 수 없습니다: %1").arg(name));
}

QString machineSettingsLocation()
{
    return QStringLiteral("HKEY_LOCAL_MACHINE");
}

QString guardMachineSettings()
{
    return {}; // the registry keeps its own access rights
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

// What stands at the path, links followed: nothing, a regular file, or
// something the settings cannot live in (why, in Korean).
struct Found {
    enum class Kind { Missing, Regular, Other } kind = Kind::Missing;
    QString why;
    struct stat st { };
};

Found inspect(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    Found found;
    if (::lstat(name.constData(), &found.st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return found;
        found.kind = Found::Kind::Other;
        found.why = QString::fromLocal8Bit(std::strerror(errno));
        return found;
    }
    found.kind = Found::Kind::Other;
    if (S_ISLNK(found.st.st_mode) && ::stat(name.constData(), &found.st) != 0)
        found.why = QStringLiteral("가리키는 파일이 없는 링크입니다.");
    else if (S_ISREG(found.st.st_mode))
        found.kind = Found::Kind::Regular;
    else if (S_ISDIR(found.st.st_mode))
        found.why = QStringLiteral("폴더입니다.");
    else
        // A FIFO would block every read; a device is no settings file.
        found.why = QStringLiteral("일반 파일이 아닙니다 (장치, FIFO, 소켓).");
    return found;
}

// Refuses what is not a regular file (or missing), before anything opens it.
Found checked(const QString &path, const char *doing)
{
    Found found = inspect(path);
    if (found.kind == Found::Kind::Other)
        throw AppError(
            QStringLiteral("설정 파일 %1 %2: %3").arg(shownInMessage(path), QString::fromUtf8(doing), found.why));
    return found;
}

const char kReading[] = "을(를) 읽을 수 없습니다";
const char kWriting[] = "에 쓸 수 없습니다";

// Whether the stored list holds a password: "number(password)" with something in the brackets.
bool holdsPasswords(const QString &path)
{
    QSettings store(path, QSettings::IniFormat);
    QVariant value = store.value(QStringLiteral("fax_client_no"));
    const QString list =
        value.typeId() == QMetaType::QStringList ? value.toStringList().join(QLatin1Char(',')) : value.toString();
    static const QRegularExpression password(QStringLiteral("\\(\\s*[^)\\s]"));
    return list.contains(password);
}

} // namespace

QString readRegString(const QString &, const QString &name)
{
    const QString path = machineSettingsLocation();
    // Reading creates nothing: a missing file reads as no value.
    if (checked(path, kReading).kind == Found::Kind::Missing)
        return {};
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
    if (checked(path, kWriting).kind == Found::Kind::Missing) {
        // Created owner-only before the first write; never through a link (checked above).
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly))
            file.close();
    } else {
        // Owner-only before the write: the rewritten file takes the earlier one's mode.
        QFile::setPermissions(path, kOwnerOnly);
    }
    QSettings store(path, QSettings::IniFormat);
    store.setValue(name, text);
    store.sync();
    if (store.status() != QSettings::NoError)
        throw AppError(QStringLiteral("설정 파일 %1 %2.").arg(shownInMessage(path), QString::fromUtf8(kWriting)));
    QFile::setPermissions(path, kOwnerOnly);
}

QString guardMachineSettings()
{
    const QString path = machineSettingsLocation();
    const Found found = checked(path, kReading);
    if (found.kind == Found::Kind::Missing || (found.st.st_mode & 077) == 0 || !holdsPasswords(path))
        return {};
    const QString mode = QString::number(found.st.st_mode & 0777, 8);
    if (found.st.st_uid == ::geteuid() && ::chmod(QFile::encodeName(path).constData(), 0600) == 0)
        return QStringLiteral("설정 파일 %1 은(는) 비밀번호가 들어 있는데 다른 사용자도 읽을 수 있었습니다 (권한 %2). "
                              "소유자만 읽고 쓰도록 (600) 바꿨습니다.")
            .arg(shownInMessage(path), mode);
    return QStringLiteral("설정 파일 %1 은(는) 비밀번호가 들어 있는데 다른 사용자도 읽을 수 있습니다 (권한 %2). "
                          "파일의 소유자나 관리자가 chmod 600 으로 소유자만 읽도록 바꾸세요.")
        .arg(shownInMessage(path), mode);
}

#endif
