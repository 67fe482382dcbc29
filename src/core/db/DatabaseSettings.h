#pragma once

#include <QString>

// How the connection to the order server is protected.
enum class TlsMode {
    Off,    // clear text
    On,     // encrypted; the server's certificate is not checked
    Verify, // encrypted; certificate checked against the CA and the host name
};

// The TLS mode when none is configured: clear text only to this machine's
// loopback (the demo), certificate checked for every other server.
TlsMode defaultTlsMode(const QString &host);

// Where the order database is and how long to wait for it.
struct DatabaseSettings {
    QString host = QStringLiteral("127.0.0.1");
    int port = 3407;
    QString user = QStringLiteral("velm");
    QString password = QStringLiteral("velm");
    QString schema = QStringLiteral("tavdb");
    // Seconds; a hung server must never freeze the window for good.
    int connectTimeout = 10;
    int readTimeout = 30;
    int writeTimeout = 30;
    // Seconds that one statement (with its connection) may take in all, so a
    // server that answers a byte at a time cannot hold a command for good.
    int deadline = 60;
    TlsMode tls = TlsMode::Off;
    QString tlsCa;   // CA certificates (PEM); empty: the system's store
    QString tlsCert; // client certificate (PEM), when the server asks for one
    QString tlsKey;  // its private key (PEM)
    // The client library's compression of the traffic; it helps only where
    // the link, not the round trip, is what limits.
    bool compress = false;
    // The window reads the lines of the orders next to the one shown ahead,
    // on a second connection; off, every move to a new order costs a trip.
    bool prefetch = false;
};
