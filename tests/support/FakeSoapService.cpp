/*
 * Serves HTTP on a loopback port the system picks. Each connection's bytes are buffered on the
 * socket until a whole request (headers plus Content-Length body) has arrived; that request is
 * then parsed, appended to requests, and answered according to mode, describedEndpoint and
 * redirectPostsTo. A GET gets the description and a POST gets the SendMessage answer, a fault or a
 * redirect. Every answer closes the connection, and in Silent mode requests are recorded but never
 * answered.
 */
#include "FakeSoapService.h"

#include <QTcpSocket>

FakeSoapService::FakeSoapService()
{
    // Port 0 lets the system choose a free port, which endpoint() reads back through serverPort().
    server_.listen(QHostAddress::LocalHost, 0);
    // Takes every pending connection in a loop and serves each socket on every readyRead.
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            // A socket deletes itself once either side closes it.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString FakeSoapService::endpoint() const
{
    return QStringLiteral("http://127.0.0.1:%1/SMS.asmx").arg(server_.serverPort());
}

// Keeps only the POSTs, in arrival order, leaving out the description GETs.
QList<FakeSoapService::Request> FakeSoapService::posts() const
{
    QList<Request> out;
    for (const Request &r : requests)
        if (r.method == "POST")
            out << r;
    return out;
}

void FakeSoapService::serve(QTcpSocket *socket)
{
    // A request can arrive over several readyRead calls, so the partial bytes are kept in a
    // dynamic property of the socket and grow with each call.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    socket->setProperty("buffer", buffer);
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    // Nothing is parsed until the blank line that ends the headers has arrived.
    if (headerEnd < 0)
        return;
    Request request;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    // A request line such as "POST /SMS.asmx HTTP/1.1" splits into method and path; value() gives
    // an empty array for a missing part.
    const QList<QByteArray> first = lines.first().trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    // Header names are trimmed and lower-cased so that lookups such as "soapaction" match whatever
    // case the client sent; a repeated name keeps its last value.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    // A missing Content-Length counts as 0, so a GET is complete right after its headers; a POST
    // waits until headerEnd + 4 + length bytes are buffered.
    const int length = request.headers.value("content-length", "0").toInt();
    if (buffer.size() < headerEnd + 4 + length)
        return;
    request.body = buffer.mid(headerEnd + 4, length);
    // Clearing the buffer lets a later request on the same socket start fresh. Because the request
    // is recorded before any answer, Silent requests are counted too.
    socket->setProperty("buffer", QByteArray());
    requests << request;

    // Silent leaves the socket open with no reply, so only the client's timeout ends the exchange.
    if (mode == Mode::Silent)
        return;
    int status = 200;
    QByteArray body;
    if (request.method == "GET") {
        // NoDescription answers the GET with 404 and an empty body.
        if (mode == Mode::NoDescription) {
            status = 404;
        } else {
            // The description holds a decoy service and, inside the second service, a decoy port
            // listed first, both pointing at port 1. Only the last port of the second service
            // carries describedEndpoint, or the fake's own endpoint when that is empty.
            body = QByteArray(R"(<?xml version="1.0" encoding="utf-8"?>
<wsdl:definitions xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/" xmlns:tns="http://ws.baroservice.com/" targetNamespace="http://ws.baroservice.com/" xmlns:wsdl="http://schemas.xmlsoap.org/wsdl/">
  <wsdl:portType name="BaroService_SMSSoap"><wsdl:operation name="SendMessage"/></wsdl:portType>
  <wsdl:service name="BaroService_OTHER">
    <wsdl:port name="BaroService_SMSSoap" binding="tns:x"><soap:address location="http://127.0.0.1:1/wrong"/></wsdl:port>
  </wsdl:service>
  <wsdl:service name="BaroService_SMS">
    <wsdl:port name="BaroService_SMSSoap12" binding="tns:y"><soap:address location="http://127.0.0.1:1/soap12"/></wsdl:port>
    <wsdl:port name="BaroService_SMSSoap" binding="tns:BaroService_SMSSoap"><soap:address location=")")
                   + (describedEndpoint.isEmpty() ? endpoint() : describedEndpoint).toUtf8() + R"("/></wsdl:port>
  </wsdl:service>
</wsdl:definitions>)";
        }
    } else if (mode == Mode::Fault) {
        // Fault mode answers a POST with status 500 and a SOAP fault whose faultstring is the text
        // the fault row expects.
        status = 500;
        body =
            R"(<?xml version="1.0" encoding="utf-8"?><soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"><soap:Body><soap:Fault><faultcode>soap:Server</faultcode><faultstring>Invalid CERTKEY</faultstring></soap:Fault></soap:Body></soap:Envelope>)";
    } else {
        body =
            R"(<?xml version="1.0" encoding="utf-8"?><soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"><soap:Body><SendMessageResponse xmlns="http://ws.baroservice.com/"><SendMessageResult>20261212-0001</SendMessageResult></SendMessageResponse></soap:Body></soap:Envelope>)";
    }
    QByteArray extra;
    // For POSTs only, in any mode that answers, a redirect replaces the status and body and adds a
    // Location header.
    if (request.method == "POST" && !redirectPostsTo.isEmpty()) {
        status = 307;
        body.clear();
        extra = "Location: " + redirectPostsTo.toUtf8() + "\r\n";
    }
    // Any status other than 200 gets the reason phrase "Error", for example "HTTP/1.1 307 Error";
    // extra headers follow the status line directly.
    QByteArray response =
        "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Error") + "\r\n" + extra;
    response += "Content-Type: text/xml; charset=utf-8\r\nContent-Length: " + QByteArray::number(body.size())
                + "\r\nConnection: close\r\n\r\n" + body;
    socket->write(response);
    // Together with "Connection: close", this ends each exchange after one response.
    socket->disconnectFromHost();
}
