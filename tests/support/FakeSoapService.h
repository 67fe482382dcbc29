#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QTcpServer>

// A stand-in for the SMS web service on loopback: serves a description and
// records every SendMessage it receives.
class FakeSoapService : public QObject {
    Q_OBJECT
public:
    enum class Mode { Answer, Fault, NoDescription, Silent };

    FakeSoapService();
    QString endpoint() const; // http://127.0.0.1:PORT/SMS.asmx
    Mode mode = Mode::Answer;
    // The address its description names for the port; empty: its own endpoint.
    QString describedEndpoint;
    // When set, a SendMessage is answered by a redirect (307) to this address.
    QString redirectPostsTo;

    struct Request {
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers; // lower-case names
        QByteArray body;
    };
    QList<Request> requests;
    QList<Request> posts() const;

private:
    void serve(QTcpSocket *socket);
    QTcpServer server_;
};
