#pragma once

#include "SmsSettings.h"

#include <QString>
#include <QUrl>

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
    QString sendMessage(const SmsMessage &message) const;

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
SmsGatewayProxy createSmsGatewayProxy(bool useDescription, const QString &address, const SmsSettings &settings);
