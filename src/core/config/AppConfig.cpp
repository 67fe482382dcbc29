/*
 * Builds an AppConfig from defaults, then an INI file, then environment variables, in that order,
 * so a variable overrides the file. Each file key is routed by its section to a reader that
 * converts it through SettingValue, which throws ConfigError for a bad value; unknown sections and
 * keys are refused too. The tlsGiven flag is passed through file and environment reading, and only
 * when neither source set tls is the mode derived from the host at the end. The certificate and
 * key pairing is checked once every source has been applied.
 */
#include "AppConfig.h"

#include "ConfigError.h"
#include "IniFile.h"
#include "SettingValue.h"
#include "output/WorkbookFile.h"
#include "text/MessageText.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// ---- [database]: the connection to the order server -------------------

const QStringList &tlsModes()
{
    // choice returns an index into this list and it is cast straight to TlsMode, so the list order
    // must follow the enumerators.
    static const QStringList modes{QStringLiteral("off"), QStringLiteral("on"), QStringLiteral("verify")};
    return modes;
}

// Applies one key of [database]; false when the key is not one of its own.
bool readDatabaseKey(DatabaseSettings &db, const QString &key, const SettingValue &v, bool &tlsGiven)
{
    // Host and schema are trimmed after the non-empty check, user keeps any surrounding spaces,
    // and password is taken as written, even when empty.
    if (key == QLatin1String("host"))
        db.host = v.nonEmpty().trimmed();
    else if (key == QLatin1String("port"))
        db.port = v.wholeNumber(1, 65535);
    else if (key == QLatin1String("user"))
        db.user = v.nonEmpty();
    else if (key == QLatin1String("password"))
        db.password = v.text;
    else if (key == QLatin1String("name"))
        db.schema = v.nonEmpty().trimmed();
    else if (key == QLatin1String("connect_timeout"))
        db.connectTimeout = v.wholeNumber(1, 3600);
    else if (key == QLatin1String("read_timeout"))
        db.readTimeout = v.wholeNumber(1, 3600);
    else if (key == QLatin1String("write_timeout"))
        db.writeTimeout = v.wholeNumber(1, 3600);
    else if (key == QLatin1String("deadline"))
        db.deadline = v.wholeNumber(1, 86400);
    else if (key == QLatin1String("compress"))
        db.compress = v.wholeNumber(0, 1) != 0;
    else if (key == QLatin1String("prefetch"))
        db.prefetch = v.wholeNumber(0, 1) != 0;
    else if (key == QLatin1String("tls")) {
        db.tls = TlsMode(v.choice(tlsModes()));
        // Recorded so that load does not replace an explicit choice with the host-based default.
        tlsGiven = true;
    } else if (key == QLatin1String("tls_ca"))
        db.tlsCa = v.existingFile();
    else if (key == QLatin1String("tls_cert"))
        db.tlsCert = v.existingFile();
    else if (key == QLatin1String("tls_key"))
        db.tlsKey = v.existingFile();
    else
        return false;
    return true;
}

void overrideDatabase(DatabaseSettings &db, bool &tlsGiven)
{
    // Only these ten keys can come from the environment; the three timeouts, tls_cert and tls_key
    // can be set only in the file.
    const std::pair<const char *, const char *> variables[] = {
        {"FAXORDERS_DB_HOST", "host"},         {"FAXORDERS_DB_PORT", "port"},
        {"FAXORDERS_DB_USER", "user"},         {"FAXORDERS_DB_PASSWORD", "password"},
        {"FAXORDERS_DB_NAME", "name"},         {"FAXORDERS_DB_TLS", "tls"},
        {"FAXORDERS_DB_TLS_CA", "tls_ca"},     {"FAXORDERS_DB_DEADLINE", "deadline"},
        {"FAXORDERS_DB_COMPRESS", "compress"}, {"FAXORDERS_DB_PREFETCH", "prefetch"},
    };
    for (const auto &[variable, key] : variables) {
        const SettingValue v = SettingValue::fromEnvironment(variable);
        // Every key in the table is one readDatabaseKey knows, so its false return is ignored; a
        // bad value still throws, naming the variable.
        if (v.isSet())
            readDatabaseKey(db, QLatin1String(key), v, tlsGiven);
    }
}

// A client certificate goes with its key.
void checkDatabase(const DatabaseSettings &db, const QString &origin)
{
    // Both or neither: a certificate without a key, or a key without a certificate, is refused
    // whichever source set them.
    if (db.tlsCert.isEmpty() != db.tlsKey.isEmpty())
        throw ConfigError(
            ConfigError::Kind::Value,
            QStringLiteral("%1: tls_cert 와 tls_key 는 함께 지정해야 합니다.").arg(shownInMessage(origin)));
}

// ---- [alerts]: the new-order poll and its alert -------------------------

// beep, off, or the absolute path of a sound file ("~" for the home folder).
// A file that is missing now is not refused: it cannot be played when the
// alert comes, and the beep sounds instead.
AlertSound alertSound(const SettingValue &v)
{
    const QString word = v.text.trimmed().toLower();
    // The word is compared case-insensitively, so "Beep" also works; a default AlertSound is
    // returned for it, and anything other than the two words is taken as a path with "~" expanded.
    if (word == QLatin1String("beep"))
        return {};
    if (word == QLatin1String("off"))
        return {AlertSound::Kind::Off, {}};
    const QString path = v.optionalPath();
    // An empty value is not an absolute path, so it is refused here as well.
    if (!QDir::isAbsolutePath(path))
        v.refuse(QStringLiteral("beep, off 또는 소리 파일의 전체 경로여야 합니다."));
    if (QFileInfo(path).isDir())
        v.refuse(QStringLiteral("폴더가 아닌 소리 파일이어야 합니다."));
    return {AlertSound::Kind::File, path};
}

bool readAlertsKey(AppConfig &config, const QString &key, const SettingValue &v)
{
    if (key == QLatin1String("poll_seconds"))
        config.pollSeconds = v.wholeNumber(30, 86400);
    else if (key == QLatin1String("sound"))
        config.alertSound = alertSound(v);
    else if (key == QLatin1String("ask_on_exit"))
        config.askOnExit = v.onOff();
    else
        return false;
    return true;
}

// ---- the other sections -------------------------------------------------

bool readKey(AppConfig &config, const QString &section, const QString &key, const SettingValue &v, bool &tlsGiven)
{
    // In [export] and [ui], any key other than the single one each section knows falls through to
    // false and is reported as unknown.
    if (section == QLatin1String("database"))
        return readDatabaseKey(config.database, key, v, tlsGiven);
    if (section == QLatin1String("export") && key == QLatin1String("folder")) {
        config.exportFolder = v.folder();
        return true;
    }
    if (section == QLatin1String("alerts"))
        return readAlertsKey(config, key, v);
    if (section == QLatin1String("ui") && key == QLatin1String("animation_file")) {
        config.animationFile = v.optionalPath();
        return true;
    }
    // [sms] values are checked so that a bad one fails at start-up, but only crem_key is stored;
    // the four names listed last are accepted without any check.
    if (section != QLatin1String("sms"))
        return false;
    // The SMS client reads its own settings; here they are only checked.
    if (key == QLatin1String("url"))
        v.nonEmpty();
    else if (key == QLatin1String("timeout_ms"))
        v.wholeNumber(1, 600000);
    else if (key == QLatin1String("crem_key"))
        config.cremKey = v.text;
    else if (key != QLatin1String("cert_key") && key != QLatin1String("corp_num") && key != QLatin1String("sender_id")
             && key != QLatin1String("from_number"))
        return false;
    return true;
}

void readFile(AppConfig &config, const QString &path, bool &tlsGiven)
{
    static const QStringList sections{QStringLiteral("database"), QStringLiteral("export"), QStringLiteral("ui"),
                                      QStringLiteral("sms"), QStringLiteral("alerts")};
    const IniFile::Contents ini = IniFile::read(path);
    for (const IniFile::Section &s : ini.sections) {
        // Every section name is checked before any value is applied, so an unknown section is
        // reported even when it holds no keys.
        if (!sections.contains(s.name))
            throw ConfigError(ConfigError::Kind::File,
                              QStringLiteral("설정 파일 %1 의 %2번째 줄: 알 수 없는 구역 [%3] 입니다.")
                                  .arg(shownInMessage(path))
                                  .arg(s.line)
                                  .arg(shownInMessage(s.name)));
    }
    for (const IniFile::Value &v : ini.values) {
        // Values are applied in file order; the first unknown key or bad value stops reading, and
        // an unknown key's message names its line.
        if (!readKey(config, v.section, v.key, SettingValue::fromFile(path, v.section, v.key, v.text), tlsGiven))
            throw ConfigError(ConfigError::Kind::File,
                              QStringLiteral("설정 파일 %1 의 %2번째 줄: [%3] 에 알 수 없는 키 %4 입니다.")
                                  .arg(shownInMessage(path))
                                  .arg(v.line)
                                  .arg(shownInMessage(v.section), shownInMessage(v.key)));
    }
}

} // namespace

TlsMode defaultTlsMode(const QString &host)
{
    // localhost, ::1 and the 127.0.0.0/8 addresses never leave the machine.
    const QString h = host.trimmed().toLower();
    bool loopback = h == QLatin1String("localhost") || h == QLatin1String("::1");
    const QStringList parts = h.split(QLatin1Char('.'));
    if (parts.size() == 4 && parts.first() == QLatin1String("127")) {
        loopback = true;
        for (const QString &part : parts) {
            bool ok = false;
            const int n = part.toInt(&ok);
            loopback = loopback && ok && n >= 0 && n <= 255;
        }
    }
    return loopback ? TlsMode::Off : TlsMode::Verify;
}

const char *const kConfigVariable = "FAXORDERS_CONFIG";

QString AppConfig::defaultPath()
{
    // An empty variable falls back to the standard location here; load() refuses a set but empty
    // variable itself and calls this only when the variable is unset.
    QString path = qEnvironmentVariable(kConfigVariable);
    if (!path.isEmpty())
        return path;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/faxorders/faxorders.ini");
}

AppConfig AppConfig::load()
{
    if (!qEnvironmentVariableIsSet(kConfigVariable))
        return load(defaultPath());
    // A file named on purpose must be there: a typo never means the demo database.
    const QString path = qEnvironmentVariable(kConfigVariable);
    if (path.isEmpty())
        throw ConfigError(
            ConfigError::Kind::File,
            QStringLiteral("환경 변수 FAXORDERS_CONFIG 가 비어 있습니다. 설정 파일을 지정하거나 변수를 지우세요."));
    const QFileInfo info(path);
    // A dangling symbolic link is let through, so that reading it reports that the link points
    // nowhere.
    if (!info.exists() && !info.isSymLink())
        throw ConfigError(ConfigError::Kind::File,
                          QStringLiteral("환경 변수 FAXORDERS_CONFIG 가 가리키는 설정 파일 %1 이(가) 없습니다. "
                                         "파일을 만들거나 변수를 고치세요.")
                              .arg(shownInMessage(path)));
    return load(path, FileRequired::Yes);
}

AppConfig AppConfig::load(const QString &path, FileRequired required)
{
    AppConfig config;
    // The folder default is set before the file is read, so either the file or a variable can
    // replace it.
    config.exportFolder = WorkbookFile::defaultFolder();
    bool tlsGiven = false;
    // A file that is there (or a name that points nowhere) is read or refused;
    // a missing one means the defaults unless it was named on purpose.
    const QFileInfo info(path);
    // With FileRequired::Yes a missing file still goes to readFile, which throws; otherwise only
    // an existing path or a link is read.
    if (required == FileRequired::Yes || info.exists() || info.isSymLink())
        readFile(config, path, tlsGiven);

    // The SMS address variable is only checked for being non-empty; its value is not kept.
    if (SettingValue v = SettingValue::fromEnvironment("FAXORDERS_SMS_URL"); v.isSet())
        v.nonEmpty();
    if (SettingValue v = SettingValue::fromEnvironment("FAXORDERS_EXPORT_FOLDER"); v.isSet())
        config.exportFolder = v.folder();
    if (SettingValue v = SettingValue::fromEnvironment("FAXORDERS_ANIMATION_FILE"); v.isSet())
        config.animationFile = v.optionalPath();
    overrideDatabase(config.database, tlsGiven);
    // The origin named is the file path, even when the offending value came from a variable.
    checkDatabase(config.database, path);
    if (!tlsGiven)
        config.database.tls = defaultTlsMode(config.database.host);
    return config;
}
