#pragma once

#include "db/DatabaseSettings.h"

#include <QString>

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
    // The key that encrypts the stored mobile number ([sms] crem_key).
    QString cremKey = QStringLiteral("q7zk");

    static QString defaultPath();
    static AppConfig load();
    static AppConfig load(const QString &path);
};
