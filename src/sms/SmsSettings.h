#pragma once

#include <QString>

// The SMS web service (BaroService): SOAP 1.1, document/literal, over HTTPS.
// Only SendMessage is used.
struct SmsSettings {
    // The endpoint; its description is the same address followed by "?wsdl".
    QString url = QStringLiteral("https://ws.baroservice.com/SMS.asmx");
    QString certKey = QStringLiteral("7A2E4D10-9B3C-4E8A-A6D2-5F01B7C39E44");
    QString corpNum = QStringLiteral("3849207716");
    QString senderId = QStringLiteral("velmora");
    QString fromNumber = QStringLiteral("023386655");
    int timeoutMs = 20000; // for loading the description and for the send, each

    // The [sms] group of the application's configuration file, the url
    // overridable by FAXORDERS_SMS_URL; defaults where the file says nothing.
    static SmsSettings load(const QString &configPath);
};
