#pragma once

#include "db/DatabaseSettings.h"
#include "receipt/AlertSound.h"

#include <QString>

// The application's configuration: an INI file (FAXORDERS_CONFIG names it,
// else faxorders/faxorders.ini in the user's configuration folder), each
// value overridable by an environment variable. Without the variable, with
// no file in the default place and without variables, the defaults point at
// the private demo database; a file the variable names must exist. A file that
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

    // FAXORDERS_CONFIG, else the user's configuration folder's file.
    static QString defaultPath();
    // The file FAXORDERS_CONFIG names, which must exist (an empty name is
    // refused); without the variable, the default file when there is one.
    static AppConfig load();
    enum class FileRequired { No, Yes };
    static AppConfig load(const QString &path, FileRequired required = FileRequired::No);
};
