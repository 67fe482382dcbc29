#pragma once

#include "db/DatabaseSettings.h"
#include "receipt/AlertSound.h"

#include <QString>

// The application's configuration: an INI file (FAXORDERS_CONFIG names it,
// else faxorders/faxorders.ini in the user's configuration folder), each
// value overridable by an environment variable. Without a file and without
// variables the defaults point at the private demo database. A file that
// exists is read whole or refused: load() throws ConfigError naming the file
// (or variable), the key and the value.
struct AppConfig {
    DatabaseSettings database;
    // The busy animation (a GIF); empty: the one built into the program.
    QString animationFile;
    // Where exported workbooks are written.
    QString exportFolder;
    // The key that encrypts the stored mobile number ([sms] crem_key).
    QString cremKey = QStringLiteral("q7zk");
    // How often the new-order poll runs ([alerts] poll_seconds, at least 30).
    int pollSeconds = 300;
    // What the alert sounds ([alerts] sound=beep|off|FILE).
    AlertSound alertSound;
    // Whether closing the window while today's orders wait asks first ([alerts] ask_on_exit).
    bool askOnExit = true;

    static QString defaultPath();
    static AppConfig load();
    static AppConfig load(const QString &path);
};
