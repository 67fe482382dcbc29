#pragma once

#include "app/gui/AccountPanel.h"
#include "app/gui/MainWindow.h"
#include "support/RecordingInteraction.h"
#include "support/TempSettings.h"
#include "support/TestDatabase.h"
#include "widgets/DataGrid.h"
#include "widgets/FlatButton.h"
#include "widgets/Panel.h"
#include "widgets/PopupNotifier.h"
#include "widgets/RadioGroup.h"

// The window's controls are found by object name (see MainWindow.h).
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

// The texts of a combo box's items.
QStringList comboItems(const QComboBox *box);
// This machine's registered list as stored.
QString storedNumbers();
// The window's account panel, which handles its own controls.
AccountPanel &accountPanelOf(const MainWindow &window);
// Waits until the window's statements sent to its worker have answered and
// the answers are applied; false when they did not within `timeoutMs`.
bool answered(const MainWindow &window, int timeoutMs = 15000);

// A main window on the test database with its own machine settings and
// recorded message boxes, started and shown offscreen.
struct WindowFixture {
    TempSettings settings;
    RecordingInteraction messages; // every message box, preview, beep, folder opened
    QTemporaryDir exportDir;
    std::unique_ptr<MainWindow> window;
    // When set, the window reaches the test database through this loopback port (a proxy).
    int databasePort = 0;
    // Whether the window reads the lines of neighbouring orders ahead.
    bool prefetch = false;
    // Seconds between new-order polls ([alerts] poll_seconds).
    int pollSeconds = 300;
    // What the alert sounds, and whether closing asks while orders wait ([alerts]).
    AlertSound alertSound;
    bool askOnExit = true;
    // When set, the window's bound on each command in seconds (the server waits for a lock half of it).
    int deadline = 0;

    // The machine's registered list, as stored.
    void registerNumbers(const QString &list) const;
    // Creates the window and waits for its startup to finish.
    MainWindow &start();

    // A number registered on this machine, with its account's password.
    struct Account {
        QString faxNumber;
        QString password;
    };
    // The start most window tests share: the tables emptied, the shop 00001
    // (서울문고), an account for each number (codes 1, 2, ... in turn) and
    // the numbers registered on this machine. The window is not started.
    static std::unique_ptr<WindowFixture> withAccounts(DbConnection &db, const QList<Account> &accounts);
};
