#include "SmsSettings.h"

#include <QFileInfo>
#include <QSettings>

SmsSettings SmsSettings::load(const QString &configPath)
{
    SmsSettings sms;
    if (QFileInfo::exists(configPath)) {
        QSettings file(configPath, QSettings::IniFormat);
        file.beginGroup(QStringLiteral("sms"));
        sms.url = file.value(QStringLiteral("url"), sms.url).toString();
        sms.certKey = file.value(QStringLiteral("cert_key"), sms.certKey).toString();
        sms.corpNum = file.value(QStringLiteral("corp_num"), sms.corpNum).toString();
        sms.senderId = file.value(QStringLiteral("sender_id"), sms.senderId).toString();
        sms.fromNumber = file.value(QStringLiteral("from_number"), sms.fromNumber).toString();
        bool ok = false;
        const int timeoutMs = file.value(QStringLiteral("timeout_ms")).toString().trimmed().toInt(&ok);
        if (ok)
            sms.timeoutMs = timeoutMs;
        file.endGroup();
    }
    if (qEnvironmentVariableIsSet("FAXORDERS_SMS_URL"))
        sms.url = qEnvironmentVariable("FAXORDERS_SMS_URL");
    return sms;
}
