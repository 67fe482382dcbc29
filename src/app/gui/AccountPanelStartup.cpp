// The account panel at startup, which checks the stored numbers' accounts:
// the panel filled with each number as its check found it, opened for the
// first number or for one that failed.
#include "AccountPanel.h"

#include "platform/FileVersion.h"
#include "platform/Registry.h"
#include "text/TextHelpers.h"
#include "widgets/Interaction.h"
#include "widgets/RadioGroup.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

// The form is left as it is, with no account read; the user types the first number.
void AccountPanel::openForFirstNumber()
{
    show();
    raise();
    faxNumberEdit_->setFocus();
}

void AccountPanel::forgetNumbers()
{
    // Empties the box and the list so that a repeated startup check does not list the numbers
    // twice.
    registeredNumberBox_->clear();
    registered_ = RegisteredNumbers();
}

// Returns true only for a Verified entry, which the caller then adds to the fax choice box; the
// other verdicts open the panel and return false.
bool AccountPanel::takeCheckedEntry(const ClientSettings::Entry &entry, const StartupCheck::Result &result)
{
    // Said first; the entry then goes the usual way (the panel shows it for deleting).
    if (!ClientSettings::isWellFormedNumber(entry.number))
        interaction_.inform(window(), ClientSettings::malformedEntryMessage(entry));
    emit currentNumberChanged(entry.number);
    const auto openWith = [&](const QString &message, bool refused) {
        if (refused)
            interaction_.warn(window(), message);
        else
            interaction_.inform(window(), message);
        show();
        raise();
        nameEdit_->setText(result.account.name);
        emailEdit_->setText(result.account.email);
        faxNumberEdit_->setText(entry.number);
        passwordEdit_->setFocus();
    };
    switch (result.verdict) {
    case StartupCheck::Verdict::NoPassword:
        registeredNumberBox_->addItem(entry.number);
        // Kept as unverified and not selected, unlike a wrong password, which becomes the current
        // item in both the box and the list.
        registered_.addUnverified(entry.number);
        openWith(StartupCheck::noPasswordMessage(), false);
        return false;
    case StartupCheck::Verdict::WrongPassword:
        registeredNumberBox_->addItem(entry.number);
        registeredNumberBox_->setCurrentIndex(registeredNumberBox_->count() - 1);
        registered_.addUnverified(entry.number);
        registered_.select(registered_.size() - 1);
        openWith(StartupCheck::wrongPasswordMessage(), true);
        return false;
    case StartupCheck::Verdict::Verified:
        nameEdit_->setText(result.account.name);
        emailEdit_->setText(result.account.email);
        receiveMethodGroup_->setItemIndex(result.account.receiveMethod);
        registeredNumberBox_->addItem(entry.number);
        // A verified entry keeps its full stored text, so later saves see its stored fields.
        registered_.add(entry.text);
        return true;
    }
    // Reached only for a verdict outside the three handled cases; the entry is then neither listed
    // nor shown.
    return false;
}

void AccountPanel::restoreSortChoice()
{
    // The stored text is converted by textToInt, so the sort choice is set from whatever the
    // registry holds.
    sortGroup_->setItemIndex(textToInt(readRegString(ClientSettings::key(), ClientSettings::sortName())));
}

void AccountPanel::showVersion()
{
    versionLabel_->setText(fileVersionText());
    // Resizes the label to fit the version text.
    versionLabel_->adjustSize();
}
