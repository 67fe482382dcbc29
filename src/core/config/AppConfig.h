#pragma once

#include "sms/SmsGateway.h"

#include <QString>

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

// The application's configuration: an INI file (FAXORDERS_CONFIG names it,
// else faxorders/faxorders.ini in the user's configuration folder), each
// value overridable by an environment variable. The defaults point at the
// private demo database.
struct AppConfig {
    DatabaseSettings database;
    // The busy animation (a GIF); empty: the one built into the program.
    QString animationFile;
    // Where exported workbooks are written.
    QString exportFolder;
    // The SMS service; its certification key is a secret and never shown.
    SmsSettings sms;
    // The key that encrypts the stored mobile number.
    QString cremKey = QStringLiteral("q7zk");

    static QString defaultPath();
    static AppConfig load();
    static AppConfig load(const QString &path);
};
