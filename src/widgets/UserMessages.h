#pragma once

#include <QString>

class QWidget;

// Every message box of the program goes through here, so that tests can
// read and answer them and the general error handler uses the same path.
class UserMessages {
public:
    virtual ~UserMessages() = default;
    // A modal information box; returns when the user closed it.
    virtual void inform(QWidget *parent, const QString &text) = 0;
    // A modal error box.
    virtual void error(QWidget *parent, const QString &text) = 0;

    // The messages in use; a modal message-box implementation by default.
    static UserMessages &current();
    // Installs another implementation (tests); nullptr restores the default.
    static void install(UserMessages *messages);
};
