#pragma once

#include "app/gui/MainWindow.h"
#include "support/RecordingMessages.h"
#include "support/TempSettings.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// The texts of a combo box's items.
QStringList comboItems(const QComboBox *box);
// This machine's registered list as stored.
QString storedNumbers();

// A main window on the test database with its own machine settings and
// recorded message boxes, started and shown offscreen.
struct WindowFixture {
    TempSettings settings;
    RecordingMessages messages;
    QTemporaryDir exportDir;
    std::unique_ptr<TForm1> window;
    // When set, the window reaches the test database through this loopback port (a proxy).
    int databasePort = 0;
    // Whether the window reads the lines of neighbouring orders ahead.
    bool prefetch = false;

    // The machine's registered list, as stored.
    void registerNumbers(const QString &list) const;
    // Creates the window and waits for its startup to finish.
    TForm1 &start();
    // The account row of a fax number with its password.
    static void addAccount(DbConnection &db, int code, const QString &fax, const QString &password,
                           const QString &name = QStringLiteral("벨모라"), const QString &email = {},
                           const QString &concode = QStringLiteral("1"));
};
