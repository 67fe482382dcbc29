#pragma once

#include <QString>
#include <QUrl>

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
};

struct SmsMessage {
    QString toName;
    QString toNumber;
    QString contents;
    QString sendDT;
    QString refKey;
};

// What the description says of the service: where to send and under which namespace.
struct SmsServiceDescription {
    QUrl endpoint;
    QString targetNamespace;
};

class SmsGatewayProxy {
public:
    SmsGatewayProxy(const SmsSettings &settings, const SmsServiceDescription &description);

    // Posts SendMessage with the nine parameters and waits for the answer, the
    // window's events still handled; throws AppError (no network, HTTP error,
    // SOAP fault, time bound). Returns the service's result text.
    QString SendMessage(const SmsMessage &message) const;

    // The SOAP envelope of a SendMessage call.
    QByteArray envelope(const SmsMessage &message) const;
    QString soapAction() const;
    const SmsServiceDescription &description() const { return description_; }

private:
    SmsSettings settings_;
    SmsServiceDescription description_;
};

// Finds service BaroService_SMS, port BaroService_SMSSoap in a description:
// its address and the target namespace. Throws AppError when they are missing.
SmsServiceDescription parseSmsDescription(const QByteArray &wsdl);

// With useDescription, loads the description from `address` (the settings'
// url + "?wsdl" when empty); without, sends to `address` (or the settings' url).
SmsGatewayProxy CreateSmsGatewayProxy(bool useDescription, const QString &address, const SmsSettings &settings);
