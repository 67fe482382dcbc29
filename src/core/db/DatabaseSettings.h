#pragma once

#include <QString>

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
};
