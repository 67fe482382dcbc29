/*
 * Routes message boxes through a replaceable UserMessages. An implementation built on QMessageBox
 * serves until install sets another one, and install(nullptr) returns to it.
 */
#include "UserMessages.h"

#include <QApplication>
#include <QMessageBox>

namespace {

class BoxMessages : public UserMessages {
public:
    // Both boxes use the application's display name as their title.
    void inform(QWidget *parent, const QString &text) override
    {
        QMessageBox::information(parent, QApplication::applicationDisplayName(), text);
    }
    void error(QWidget *parent, const QString &text) override
    {
        QMessageBox::critical(parent, QApplication::applicationDisplayName(), text);
    }
};

BoxMessages boxes;
// Not owned here: an installed object must stay alive for as long as current() can return it.
UserMessages *installed = nullptr;

} // namespace

UserMessages &UserMessages::current()
{
    return installed ? *installed : static_cast<UserMessages &>(boxes);
}

void UserMessages::install(UserMessages *messages)
{
    installed = messages;
}
