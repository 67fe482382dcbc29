#include "AppConfig.h"

#include "output/WorkbookFile.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

void overrideText(QString &target, const char *variable)
{
    if (qEnvironmentVariableIsSet(variable))
        target = qEnvironmentVariable(variable);
}

void overrideNumber(int &target, const char *variable)
{
    bool ok = false;
    int value = qEnvironmentVariable(variable).trimmed().toInt(&ok);
    if (ok)
        target = value;
}

int readNumber(const QSettings &file, const QString &key, int fallback)
{
    bool ok = false;
    int value = file.value(key).toString().trimmed().toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

QString AppConfig::defaultPath()
{
    QString path = qEnvironmentVariable("FAXORDERS_CONFIG");
    if (!path.isEmpty())
        return path;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/faxorders/faxorders.ini");
}

AppConfig AppConfig::load()
{
    return load(defaultPath());
}

AppConfig AppConfig::load(const QString &path)
{
    AppConfig config;
    config.exportFolder = WorkbookFile::defaultFolder();
    DatabaseSettings &db = config.database;
    if (QFileInfo::exists(path)) {
        QSettings file(path, QSettings::IniFormat);
        file.beginGroup(QStringLiteral("database"));
        db.host = file.value(QStringLiteral("host"), db.host).toString();
        db.port = readNumber(file, QStringLiteral("port"), db.port);
        db.user = file.value(QStringLiteral("user"), db.user).toString();
        db.password = file.value(QStringLiteral("password"), db.password).toString();
        db.schema = file.value(QStringLiteral("name"), db.schema).toString();
        db.connectTimeout = readNumber(file, QStringLiteral("connect_timeout"), db.connectTimeout);
        db.readTimeout = readNumber(file, QStringLiteral("read_timeout"), db.readTimeout);
        db.writeTimeout = readNumber(file, QStringLiteral("write_timeout"), db.writeTimeout);
        file.endGroup();
        config.animationFile = file.value(QStringLiteral("ui/animation_file")).toString();
        config.exportFolder = file.value(QStringLiteral("export/folder"), config.exportFolder).toString();
        config.cremKey = file.value(QStringLiteral("sms/crem_key"), config.cremKey).toString();
    }
    overrideText(config.exportFolder, "FAXORDERS_EXPORT_FOLDER");
    overrideText(config.animationFile, "FAXORDERS_ANIMATION_FILE");
    overrideText(db.host, "FAXORDERS_DB_HOST");
    overrideNumber(db.port, "FAXORDERS_DB_PORT");
    overrideText(db.user, "FAXORDERS_DB_USER");
    overrideText(db.password, "FAXORDERS_DB_PASSWORD");
    overrideText(db.schema, "FAXORDERS_DB_NAME");
    return config;
}
