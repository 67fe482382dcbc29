/*
 * Builds the SMS settings in layers: the struct's defaults, then the sms section of the
 * configuration file, then an environment variable that can override only the url.
 */
#include "SmsSettings.h"

#include "config/IniFile.h"

#include <QFileInfo>

SmsSettings SmsSettings::load(const QString &configPath)
{
    SmsSettings sms;
    // The configuration reader has already checked the file and these values;
    // here they are only taken, read the same strict way.
    if (QFileInfo::exists(configPath)) {
        // A missing file leaves every default in place. Keys outside the section or not listed are
        // skipped, and a repeated key overrides the earlier one.
        for (const IniFile::Value &v : IniFile::read(configPath).values) {
            if (v.section != QLatin1String("sms"))
                continue;
            // Only url and timeout_ms are trimmed; the other values are taken exactly as written.
            // A non-numeric timeout becomes 0.
            if (v.key == QLatin1String("url"))
                sms.url = v.text.trimmed();
            else if (v.key == QLatin1String("cert_key"))
                sms.certKey = v.text;
            else if (v.key == QLatin1String("corp_num"))
                sms.corpNum = v.text;
            else if (v.key == QLatin1String("sender_id"))
                sms.senderId = v.text;
            else if (v.key == QLatin1String("from_number"))
                sms.fromNumber = v.text;
            else if (v.key == QLatin1String("timeout_ms"))
                sms.timeoutMs = v.text.trimmed().toInt();
        }
    }
    // The environment wins over the file, even when the variable is set to an empty value.
    if (qEnvironmentVariableIsSet("FAXORDERS_SMS_URL"))
        sms.url = qEnvironmentVariable("FAXORDERS_SMS_URL").trimmed();
    return sms;
}
