// The account panel's handlers: this machine's registered numbers and the
// account of the selected one.
#include "AccountPanel.h"

#include "WindowStatusBar.h"
#include "account/ClientAccount.h"
#include "db/DatabaseWorker.h"
#include "platform/Registry.h"
#include "text/MessageText.h"
#include "widgets/FlatButton.h"
#include "widgets/Interaction.h"
#include "widgets/RadioGroup.h"

#include <QComboBox>
#include <QLineEdit>
#include <QShortcut>

void AccountPanel::connectHandlers()
{
    // Wraps a member handler in guarded, so an exception it throws is emitted as failed instead of
    // escaping the Qt slot; the status bar message is left as it is.
    auto on = [this](auto *sender, auto signal, void (AccountPanel::*handler)()) {
        connect(sender, signal, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    // A command the user starts: the status bar's message of the one before goes.
    auto command = [this](auto *sender, auto signal, void (AccountPanel::*handler)()) {
        // Same as on, but first emits an empty status message, so the text left by the previous
        // command is cleared before the new one runs.
        connect(sender, signal, this, [this, handler] {
            emit statusMessage(QString());
            guarded([this, handler] { (this->*handler)(); });
        });
    };
    command(saveButton_, &QAbstractButton::clicked, &AccountPanel::save);
    command(passwordEdit_, &QLineEdit::returnPressed, &AccountPanel::save); // Enter in the password saves
    // QWidget::hide converts to a pointer to an AccountPanel member because the panel derives from
    // QWidget; hiding runs hideEvent, which emits closed.
    command(closeButton_, &QAbstractButton::clicked, &QWidget::hide);
    command(addNumberButton_, &QAbstractButton::clicked, &AccountPanel::startNewNumber);
    command(deleteNumberButton_, &QAbstractButton::clicked, &AccountPanel::deleteNumber);
    command(requestCodeButton_, &QAbstractButton::clicked, &AccountPanel::requestVerificationCode);
    // activated fires only when the user picks an item, not on setCurrentIndex, so the
    // programmatic index changes in open and deleteNumber do not reach selectRegisteredNumber.
    on(registeredNumberBox_, qOverload<int>(&QComboBox::activated), &AccountPanel::selectRegisteredNumber);
    on(receiveMethodGroup_, &RadioGroup::changed, &AccountPanel::showEmailForReceiveMethod);
    on(sortGroup_, &RadioGroup::changed, &AccountPanel::saveSortChoice);

    // Escape closes the panel from any of its controls, as 나가기 does; the
    // boxes are watched too, since a box may take the key before the
    // shortcut could (see eventFilter).
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The shortcut works only while the focus is inside the panel or one of its children, so
    // Escape elsewhere in the window does not close it.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::hide);
    // Only the line edits that exist when this runs are filtered; a box created later gets no
    // Escape handling from eventFilter.
    for (QLineEdit *box : findChildren<QLineEdit *>())
        box->installEventFilter(this);
}

void AccountPanel::guarded(const std::function<void()> &handler)
{
    // Any exception, of any type, is turned into the failed signal; whatever the handler changed
    // before it threw is not undone.
    try {
        handler();
    } catch (...) {
        emit failed(std::current_exception());
    }
}

// takeFaxNumber is false from open, which sets the fax number box itself, and true when the user
// picks a number from the box.
void AccountPanel::loadAccount(const QString &number, bool takeFaxNumber)
{
    // What the user types while the account is read stays: the answer fills
    // only the boxes left untouched, and none once the form was cleared.
    for (QLineEdit *box : {nameEdit_, emailEdit_, faxNumberEdit_})
        box->setModified(false);
    // form_ is incremented by startNewNumber and deleteNumber; e.g. open starts a read at form 1,
    // the user clicks add, form_ becomes 2, and the reply carrying 1 is dropped.
    const int form = form_;
    auto fill = [](QLineEdit *box, const QString &text) {
        if (!box->isModified())
            box->setText(text);
    };
    // The read runs on the read lane, so it is not held back by a save or code request waiting on
    // the write lane.
    worker_.run<ClientAccount>(
        kReadLane, [number](DbConnection &db) { return ClientAccount::load(db, number); },
        [this, takeFaxNumber, form, fill](const ClientAccount &account) {
            if (form != form_)
                return;
            fill(nameEdit_, account.name);
            fill(emailEdit_, account.email);
            // Unlike the text boxes, the receive method is always overwritten by the reply, even
            // if the user changed it meanwhile.
            receiveMethodGroup_->setItemIndex(account.receiveMethod);
            if (takeFaxNumber)
                fill(faxNumberEdit_, account.faxNumber);
        },
        [this](std::exception_ptr error) { emit failed(error); });
}

bool AccountPanel::refuseWhileAccountWrites()
{
    // Returning true tells the caller to stop, because a save or code request is still pending on
    // the write lane; the user is told through the status bar.
    if (!worker_.isWaiting(kWriteLane))
        return false;
    emit statusMessage(WindowStatusBar::commandUnderWayMessage());
    return true;
}

void AccountPanel::open(const QString &lastNumber)
{
    mobileEdit_->clear();
    codeEdit_->clear();
    registeredNumberBox_->setVisible(true);
    // The list is read from the registry on each opening, replacing whatever registered_ held
    // before.
    registered_ = RegisteredNumbers::fromText(readRegString(ClientSettings::key(), ClientSettings::numbersName()));
    registeredNumberBox_->clear();
    registeredNumberBox_->addItems(registered_.numbers());
    // The form shows the last entry's account.
    QString number = lastNumber;
    // With no registered numbers, nothing is loaded and the fax number box shows lastNumber
    // unchanged.
    if (!registered_.isEmpty()) {
        number = registered_.entries().constLast().number;
        emit currentNumberChanged(number);
        loadAccount(number, false);
    }
    // The box shows the stored selection, while the form was loaded for the last entry; with no
    // entries, selected() decides the index.
    registeredNumberBox_->setCurrentIndex(registered_.selected());
    show();
    raise();
    // Set after loadAccount, which was told not to fill this box, so the reply cannot overwrite
    // it.
    faxNumberEdit_->setText(number);
    passwordEdit_->setFocus();
}

void AccountPanel::selectRegisteredNumber()
{
    const int index = registeredNumberBox_->currentIndex();
    // In the editable box, a current text that differs from the item at the current index means
    // the user typed it, so nothing is selected or loaded.
    if (index < 0 || registeredNumberBox_->currentText() != registeredNumberBox_->itemText(index))
        return; // typed, not picked
    if (!registered_.select(index))
        return;
    // A number kept only in its place (not verified) has no stored entry.
    const RegisteredNumbers::Entry entry = registered_.current();
    // An entry with empty text stands for an unverified number, so an empty number is emitted and
    // loaded.
    const QString number = entry.text.isEmpty() ? QString() : entry.number;
    emit currentNumberChanged(number);
    loadAccount(number, true);
}

void AccountPanel::startNewNumber()
{
    // Invalidates any account read still pending, so its reply cannot refill the form that is
    // being cleared.
    ++form_;
    // The box is hidden while a new number is typed into the fax number box.
    registeredNumberBox_->setVisible(false);
    nameEdit_->clear();
    faxNumberEdit_->clear();
    passwordEdit_->clear();
    emailEdit_->clear();
    receiveMethodGroup_->setItemIndex(ReceiveMethod::Fax);
    faxNumberEdit_->setFocus();
}

void AccountPanel::deleteNumber()
{
    const int i = registeredNumberBox_->currentIndex();
    // currentIndex is -1 for an empty box, so nothing is deleted and no question is asked.
    if (i < 0 || i >= registeredNumberBox_->count())
        return;
    const QString number = registeredNumberBox_->itemText(i);
    if (!interaction_.ask(
            window(),
            QStringLiteral("수신 팩스번호 %1 을(를) 이 컴퓨터의 목록에서 삭제할까요?").arg(shownInMessage(number))))
        return;
    // Drops any pending account read, whose reply could otherwise fill the form for the deleted
    // number.
    ++form_;
    registeredNumberBox_->removeItem(i);
    // The previous item becomes current, or the first when the first was removed; e.g. deleting
    // index 2 leaves index 1, deleting index 0 leaves index 0.
    registeredNumberBox_->setCurrentIndex(i > 0 ? i - 1 : 0);
    registered_.remove(i);
    if (registered_.isEmpty()) {
        faxNumberEdit_->clear();
        passwordEdit_->clear();
    } else {
        const RegisteredNumbers::Entry entry = registered_.current();
        faxNumberEdit_->setText(entry.text.isEmpty() ? QString() : entry.number);
        passwordEdit_->setText(entry.text.isEmpty() ? QString() : entry.password);
    }
    nameEdit_->clear();
    // The shortened list is written to the registry at once, without waiting for a save.
    writeRegString(ClientSettings::key(), ClientSettings::numbersName(), registered_.text());
    emit numberDeleted(number);
}

void AccountPanel::showEmailForReceiveMethod()
{
    emailEdit_->setVisible(receiveMethodGroup_->itemIndex() == ReceiveMethod::Email);
}

void AccountPanel::saveSortChoice()
{
    // An index of -1 (nothing chosen) is stored as 0.
    writeRegString(ClientSettings::key(), ClientSettings::sortName(),
                   QString::number(qMax(0, sortGroup_->itemIndex())));
}

void AccountPanel::save()
{
    if (refuseWhileAccountWrites())
        return;
    AccountSave::Form form;
    form.faxNumber = faxNumberEdit_->text();
    form.password = passwordEdit_->text();
    form.name = nameEdit_->text();
    form.email = emailEdit_->text();
    form.code = codeEdit_->text();
    form.receiveMethod = qMax(0, receiveMethodGroup_->itemIndex());
    // The registered entries and the selection go with the form, so the worker can build the new
    // list from them.
    form.entries = registered_.texts();
    form.selectedEntry = registered_.selected();

    // The time is taken on the GUI thread and captured with the form before the work moves to the
    // write lane.
    const QDateTime now = interaction_.now();
    worker_.run<AccountSave::Outcome>(
        kWriteLane, [form, now](DbConnection &db) { return AccountSave::save(db, form, now); },
        [this](const AccountSave::Outcome &outcome) { guarded([this, &outcome] { applyAccountSave(outcome); }); },
        [this](std::exception_ptr error) { emit failed(error); });
}

void AccountPanel::applyAccountSave(const AccountSave::Outcome &outcome)
{
    // The cleaned number is shown even when the save is refused, so the user corrects the cleaned
    // text.
    if (!outcome.number.isEmpty())
        faxNumberEdit_->setText(outcome.number); // cleaned once the input checks passed
    if (!outcome.saved) {
        interaction_.warn(window(), outcome.message);
        switch (outcome.focus) {
        case AccountSave::Focus::FaxNumber: faxNumberEdit_->setFocus(); break;
        case AccountSave::Focus::Password: passwordEdit_->setFocus(); break;
        case AccountSave::Focus::Code:
            codeEdit_->selectAll();
            codeEdit_->setFocus();
            break;
        case AccountSave::Focus::None: break;
        }
        return;
    }
    // Entries beyond those already known are appended; e.g. with 2 in registered_ and 3 in the
    // outcome, only entry 2 is added.
    if (!outcome.created) {
        for (int i = registered_.size(); i < outcome.entries.size(); ++i)
            registered_.add(outcome.entries.at(i));
    }
    // The registry list is replaced by the outcome's text only after a successful save.
    writeRegString(ClientSettings::key(), ClientSettings::numbersName(), outcome.listText);
    hide();
    // The mobile number and code are cleared only for a save that did not create the account.
    if (!outcome.created) {
        mobileEdit_->clear();
        codeEdit_->clear();
    }
    emit currentNumberChanged(outcome.number);
    emit accountSaved();
}
