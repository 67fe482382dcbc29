/*
 * Sends text messages through a SOAP web service. createSmsGatewayProxy either takes a configured
 * address as the endpoint, or fetches the service description, parses it with parseSmsDescription,
 * and checks that the address it names has the configured scheme, host and port. sendMessage
 * builds an envelope from the settings' credentials and the message fields, posts it through
 * exchange, and turns connection failures, time-outs, SOAP faults and non-200 statuses into
 * AppError. Every outgoing address passes requireSafeAddress first, and requests are built with
 * redirects switched off.
 */
#include "SmsGateway.h"

#include "AppError.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Namespace URIs of WSDL 1.1, its SOAP binding and the SOAP 1.1 envelope. The parser compares
// element namespaces with these exactly.
const QString kWsdlNs = QStringLiteral("http://schemas.xmlsoap.org/wsdl/");
const QString kSoapBindingNs = QStringLiteral("http://schemas.xmlsoap.org/wsdl/soap/");
const QString kEnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// status stays 0 when no HTTP response arrived. exchange relies on this to tell a failed
// connection from an HTTP error status.
struct HttpResult {
    int status = 0;
    QByteArray body;
};

// One request on a fresh network manager, waited for in a local event loop
// (the window keeps painting) and given up after the time bound.
HttpResult exchange(const QNetworkRequest &request, const QByteArray *post, int timeoutMs)
{
    QNetworkAccessManager manager;
    // A null post means a GET; otherwise its bytes are the request body.
    QNetworkReply *reply = post ? manager.post(request, *post) : manager.get(request);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    // The flag is set before abort, because abort makes the reply finish and the loop quit. The
    // flag then selects the time-out error below instead of the generic network error.
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    // A reply that has already finished will not emit finished again, so the loop is entered only
    // while it is still pending.
    if (!reply->isFinished())
        loop.exec();
    HttpResult result;
    // Without an HTTP response the attribute is empty, and toInt gives 0.
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorText = reply->errorString();
    reply->deleteLater();
    // The time-out is checked first because the abort also leaves a network error on the reply.
    // For example, timeoutMs 20000 is reported as 20 seconds.
    if (timedOut)
        throw AppError(QStringLiteral("문자 서비스가 %1초 안에 응답하지 않았습니다.").arg(timeoutMs / 1000));
    // An HTTP error status, such as a 500 that carries a SOAP fault, is returned rather than
    // thrown, so the caller can read the fault in the body.
    if (error != QNetworkReply::NoError && result.status == 0)
        throw AppError(QStringLiteral("문자 서비스에 연결할 수 없습니다: %1").arg(errorText));
    return result;
}

// The certification key goes over https only; plain http only to this
// machine (a stand-in of the service).
bool isLoopback(const QUrl &url)
{
    const QString host = url.host();
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

void requireSafeAddress(const QUrl &url)
{
    // Malformed URLs and URLs without a host are rejected before the scheme is looked at.
    if (!url.isValid() || url.host().isEmpty())
        throw AppError(
            QStringLiteral("문자 서비스 주소가 올바르지 않습니다: %1. 설정 파일의 [sms] url 을 확인해 주세요.")
                .arg(url.toDisplayString()));
    // https always passes; http passes only when the host is loopback.
    if (url.scheme() != QLatin1String("https") && !(url.scheme() == QLatin1String("http") && isLoopback(url)))
        throw AppError(
            QStringLiteral("문자 서비스 주소가 https 가 아니어서 보내지 않았습니다: %1. 설정 파일의 [sms] url 을 "
                           "https:// 로 시작하는 주소로 고쳐 주세요.")
                .arg(url.toDisplayString()));
}

// The address a description names must be the configured service's own:
// same scheme, host and port. Anything else would receive the key.
void requireConfiguredService(const QUrl &endpoint, const QUrl &configured)
{
    // The endpoint must first be acceptable on its own terms.
    requireSafeAddress(endpoint);
    if (endpoint.scheme() != configured.scheme() || endpoint.host().compare(configured.host(), Qt::CaseInsensitive) != 0
        || endpoint.port(endpoint.scheme() == QLatin1String("https") ? 443 : 80)
               != configured.port(configured.scheme() == QLatin1String("https") ? 443 : 80))
        throw AppError(
            QStringLiteral("문자 서비스 설명(WSDL)이 설정된 서비스(%1)가 아닌 곳(%2)으로 보내라고 해서 보내지 "
                           "않았습니다. 설정 파일의 [sms] url 을 확인하거나 벨모라(02-338-6655)에 문의해 주세요.")
                .arg(configured.toDisplayString(), endpoint.toDisplayString()));
}

// A request that follows no redirect: a redirect could lead the key elsewhere.
QNetworkRequest requestTo(const QUrl &url)
{
    QNetworkRequest request(url);
    // With the manual policy a 3xx answer comes back as it is, and both callers then fail on the
    // non-200 status instead of sending anywhere else.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return request;
}

// The text of the first element of that local name, empty without one.
QString firstElementText(const QByteArray &xml, const QString &localName)
{
    // Matches on local name only, in any namespace, and includes the text of child elements. A
    // parse error ends the loop, so malformed input gives an empty string unless a match came
    // before the error.
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == localName)
            return r.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return {};
}

} // namespace

// Walks the description once. It takes targetNamespace from the definitions root and takes the
// soap:address location only while inside the expected service and, within it, the expected port.
SmsServiceDescription parseSmsDescription(const QByteArray &wsdl)
{
    SmsServiceDescription d;
    QXmlStreamReader r(wsdl);
    // inPort can become true only inside the matching service. A port with another name sets it
    // false, so addresses under that port are ignored.
    bool inService = false, inPort = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (r.namespaceUri() == kWsdlNs && r.name() == QLatin1String("definitions"))
                d.targetNamespace = r.attributes().value(QStringLiteral("targetNamespace")).toString();
            else if (r.namespaceUri() == kWsdlNs && r.name() == QLatin1String("service"))
                inService = r.attributes().value(QStringLiteral("name")) == QLatin1String("BaroService_SMS");
            else if (inService && r.namespaceUri() == kWsdlNs && r.name() == QLatin1String("port"))
                inPort = r.attributes().value(QStringLiteral("name")) == QLatin1String("BaroService_SMSSoap");
            else if (inPort && r.namespaceUri() == kSoapBindingNs && r.name() == QLatin1String("address"))
                d.endpoint = QUrl(r.attributes().value(QStringLiteral("location")).toString());
        } else if (r.isEndElement()) {
            // Closing a port or service clears its flag, so addresses in later ports or services
            // are not taken.
            if (r.namespaceUri() == kWsdlNs && r.name() == QLatin1String("port"))
                inPort = false;
            else if (r.namespaceUri() == kWsdlNs && r.name() == QLatin1String("service"))
                inService = false;
        }
    }
    // Malformed XML is reported as unreadable rather than as a missing address.
    if (r.hasError())
        throw AppError(QStringLiteral("문자 서비스 설명(WSDL)을 읽을 수 없습니다: %1").arg(r.errorString()));
    // Both the namespace and a non-empty, valid location are required.
    if (d.targetNamespace.isEmpty() || !d.endpoint.isValid() || d.endpoint.isEmpty())
        throw AppError(QStringLiteral("문자 서비스 설명(WSDL)에 BaroService_SMS 서비스의 주소가 없습니다."));
    return d;
}

SmsGatewayProxy::SmsGatewayProxy(const SmsSettings &settings, const SmsServiceDescription &description)
    : settings_(settings), description_(description)
{
}

QString SmsGatewayProxy::soapAction() const
{
    // The namespace is used as a plain prefix, so a namespace ending in '/' yields an action like
    // .../SendMessage. No separator is added.
    return description_.targetNamespace + QStringLiteral("SendMessage");
}

// Envelope and Body are in the SOAP namespace under the soap prefix. SendMessage declares the
// service namespace as its default, so it and the parameter elements under it belong to that
// namespace.
QByteArray SmsGatewayProxy::envelope(const SmsMessage &m) const
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeNamespace(kEnvelopeNs, QStringLiteral("soap"));
    w.writeStartElement(kEnvelopeNs, QStringLiteral("Envelope"));
    w.writeStartElement(kEnvelopeNs, QStringLiteral("Body"));
    w.writeStartElement(QStringLiteral("SendMessage"));
    w.writeDefaultNamespace(description_.targetNamespace);
    // The parameters are written in this order as child elements: the settings' credentials first,
    // then the message fields. The writer escapes their text.
    const std::pair<const char *, QString> parameters[] = {
        {"CERTKEY", settings_.certKey},
        {"CorpNum", settings_.corpNum},
        {"SenderID", settings_.senderId},
        {"FromNumber", settings_.fromNumber},
        {"ToName", m.toName},
        {"ToNumber", m.toNumber},
        {"Contents", m.contents},
        {"SendDT", m.sendDT},
        {"RefKey", m.refKey},
    };
    for (const auto &[name, value] : parameters)
        w.writeTextElement(QLatin1String(name), value);
    // Closes SendMessage, Body and Envelope, in that order.
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

QString SmsGatewayProxy::sendMessage(const SmsMessage &message) const
{
    // The endpoint is checked again here because a proxy can be built directly from any
    // description.
    requireSafeAddress(description_.endpoint);
    QNetworkRequest request = requestTo(description_.endpoint);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=utf-8"));
    // The SOAPAction header value is the action enclosed in double quotes.
    request.setRawHeader("SOAPAction", '"' + soapAction().toUtf8() + '"');
    const QByteArray body = envelope(message);
    const HttpResult result = exchange(request, &body, settings_.timeoutMs);
    // A faultstring in the body counts as a rejection whatever the status. A 500 without one is
    // reported as HTTP 500.
    const QString fault = firstElementText(result.body, QStringLiteral("faultstring"));
    if (result.status == 500 || !fault.isEmpty())
        throw AppError(QStringLiteral("문자 서비스가 요청을 거절했습니다: %1")
                           .arg(fault.isEmpty() ? QStringLiteral("HTTP 500") : fault));
    // Every other status fails here, including a 3xx from a redirect that was not followed.
    if (result.status != 200)
        throw AppError(QStringLiteral("문자 서비스가 요청을 처리하지 못했습니다 (HTTP %1).").arg(result.status));
    // Returns the text of the result element, or an empty string when the answer has none.
    return firstElementText(result.body, QStringLiteral("SendMessageResult"));
}

// Without a description, the namespace is fixed and the address only has to pass the scheme and
// host check. With a description, the configured url must also pass, because the endpoint the
// description names is compared with it.
SmsGatewayProxy createSmsGatewayProxy(bool useDescription, const QString &address, const SmsSettings &settings)
{
    if (!useDescription) {
        SmsServiceDescription d;
        d.endpoint = QUrl(address.isEmpty() ? settings.url : address);
        requireSafeAddress(d.endpoint);
        d.targetNamespace = QStringLiteral("http://ws.baroservice.com/");
        return SmsGatewayProxy(settings, d);
    }
    const QUrl configured(settings.url);
    requireSafeAddress(configured);
    const QUrl wsdl(address.isEmpty() ? settings.url + QStringLiteral("?wsdl") : address);
    requireSafeAddress(wsdl);
    // The description is fetched with a GET, under the same time bound as a send.
    const HttpResult result = exchange(requestTo(wsdl), nullptr, settings.timeoutMs);
    if (result.status != 200)
        throw AppError(QStringLiteral("문자 서비스 설명(WSDL)을 불러올 수 없습니다 (HTTP %1).").arg(result.status));
    const SmsServiceDescription description = parseSmsDescription(result.body);
    // Whatever address the description came from, its endpoint must match the configured scheme,
    // host and port before the key is sent there.
    requireConfiguredService(description.endpoint, configured);
    return SmsGatewayProxy(settings, description);
}
