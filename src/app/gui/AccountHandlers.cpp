// The account panel's handlers: this machine's registered numbers and the
// account of the selected one.
#include "MainWindow.h"

#include "account/AccountSave.h"
#include "account/ClientAccount.h"
#include "sms/SmsGateway.h"
#include "account/VerificationRequest.h"
#include "widgets/DataGrid.h"
#include "widgets/FlatButton.h"
#include "widgets/Interaction.h"
#include "AppError.h"
#include "account/ClientSettings.h"
#include "account/StartupCheck.h"
#include "text/TextHelpers.h"
#include <QTimer>
#include "widgets/RadioGroup.h"
#include "widgets/Panel.h"
#include "widgets/InputMode.h"
#include "platform/Registry.h"
#include "text/MessageText.h"
#include "db/DatabaseWorker.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

namespace {

// The worker's lanes: a newer account read supersedes the older (the number
// picked last is the one shown); a save or a code request is refused while
// one of them waits.
const QString kAccountReadLane = QStringLiteral("account read");
// saveAccount, requestVerificationCode and the code restore after a failed SMS all queue on this
// lane, and refuseWhileAccountWrites checks this lane alone, so a pending account read never
// blocks a save.
const QString kAccountWriteLane = QStringLiteral("account write");

} // namespace

// Reads the account on the read lane and fills the form when the worker answers, so a number
// picked later supersedes this read. takeFaxNumber is false from openAccountPanel, which sets the
// fax number box itself, and true from selectRegisteredNumber; errors are rethrown inside guarded.
void MainWindow::loadAccount(const QString &number, bool takeFaxNumber)
{
    // What the user types while the account is read stays: the answer fills
    // only the boxes left untouched, and none once the form was cleared.
    for (QLineEdit *box : {nameEdit_, emailEdit_, faxNumberEdit_})
        box->setModified(false);
    // A snapshot of the clear counter: startNewNumber and deleteNumber raise accountForm_, so an
    // answer arriving after either no longer matches and is dropped by the check in the callback.
    const int form = accountForm_;
    // QLineEdit::setText resets the modified flag and only typing sets it, so a box is filled only
    // when the user typed nothing into it after the reset above.
    auto fill = [](QLineEdit *box, const QString &text) {
        if (!box->isModified())
            box->setText(text);
    };
    worker_->run<ClientAccount>(
        kAccountReadLane, [number](DbConnection &db) { return ClientAccount::load(db, number); },
        [this, takeFaxNumber, form, fill](const ClientAccount &account) {
            if (form != accountForm_)
                return;
            fill(nameEdit_, account.name);
            fill(emailEdit_, account.email);
            // The receive method is taken from the answer unconditionally, even if the user
            // changed it while the read waited.
            receiveMethodGroup_->setItemIndex(account.receiveMethod);
            if (takeFaxNumber)
                fill(faxNumberEdit_, account.faxNumber);
        },
        [this](std::exception_ptr error) { guarded([error] { std::rethrow_exception(error); }); });
}

bool MainWindow::refuseWhileAccountWrites()
{
    // Only a pending save, code request or code restore counts here; a pending account read does
    // not.
    if (!worker_->isWaiting(kAccountWriteLane))
        return false;
    // Callers return at once on true, so nothing of the form is read or queued.
    showStatusMessage(commandUnderWayMessage());
    return true;
}

void MainWindow::openAccountPanel()
{
    mobileEdit_->clear();
    codeEdit_->clear();
    registeredNumberBox_->setVisible(true);
    // registered_ is rebuilt from the stored text at every opening rather than kept from the
    // previous one.
    registered_ = RegisteredNumbers::fromText(readRegString(ClientSettings::key(), ClientSettings::numbersName()));
    registeredNumberBox_->clear();
    // Each pass overwrites currentNumber_, so entries A, B, C leave it on C; with no entry it
    // keeps the number last worked on.
    for (const RegisteredNumbers::Entry &entry : registered_.entries()) {
        currentNumber_ = entry.number;
        registeredNumberBox_->addItem(entry.number);
    }
    // The form shows the last entry's account.
    if (!registered_.entries().isEmpty())
        loadAccount(currentNumber_, false);
    registeredNumberBox_->setCurrentIndex(registered_.selected());
    accountPanel_->show();
    accountPanel_->raise();
    // Set before the read can answer; loadAccount was told not to touch this box.
    faxNumberEdit_->setText(currentNumber_);
    passwordEdit_->setFocus();
}

void MainWindow::selectRegisteredNumber()
{
    const int index = registeredNumberBox_->currentIndex();
    // The list is editable without insertion, so the text shown can differ from the item at the
    // current index; only an exact match counts as a pick.
    if (index < 0 || registeredNumberBox_->currentText() != registeredNumberBox_->itemText(index))
        return; // typed, not picked
    // When registered_ refuses the index, the form keeps what it shows.
    if (!registered_.select(index))
        return;
    // A number kept only in its place (not verified) has no stored entry.
    const RegisteredNumbers::Entry entry = registered_.current();
    currentNumber_ = entry.text.isEmpty() ? QString() : entry.number;
    loadAccount(currentNumber_, true);
}

void MainWindow::startNewNumber()
{
    // Any account read still pending can no longer refill the emptied form.
    ++accountForm_;
    // Hidden until openAccountPanel shows it again; accountTabOrder skips it meanwhile.
    registeredNumberBox_->setVisible(false);
    nameEdit_->clear();
    faxNumberEdit_->clear();
    passwordEdit_->clear();
    emailEdit_->clear();
    // A new number starts on the fax method; the mobile and code boxes keep their text.
    receiveMethodGroup_->setItemIndex(ReceiveMethod::Fax);
    faxNumberEdit_->setFocus();
}

void MainWindow::deleteNumber()
{
    const int i = registeredNumberBox_->currentIndex();
    // Guards an empty list, where currentIndex is -1.
    if (i < 0 || i >= registeredNumberBox_->count())
        return;
    // A refusal leaves the list, the stored text and the number choice untouched.
    if (!interaction_.ask(this, QStringLiteral("수신 팩스번호 %1 을(를) 이 컴퓨터의 목록에서 삭제할까요?")
                                    .arg(shownInMessage(registeredNumberBox_->itemText(i)))))
        return;
    // Drops a pending account read, as in startNewNumber.
    ++accountForm_;
    registeredNumberBox_->removeItem(i);
    // Selects the entry before the removed one: removing index 2 selects 1, removing index 0
    // selects the new first.
    registeredNumberBox_->setCurrentIndex(i > 0 ? i - 1 : 0);
    // The choice's item 0 is the all-numbers item added before the numbers, so entry i sits at i +
    // 1: removing entry 1 removes choice item 2. Skipped when the choice holds fewer items.
    if (i + 1 < faxChoiceBox_->count())
        faxChoiceBox_->removeItem(i + 1);
    faxChoiceBox_->setCurrentIndex(0);
    registered_.remove(i);
    // Last number gone: the boxes are emptied and an empty list is stored, so readNumbers and the
    // next opening find no number.
    if (registered_.isEmpty()) {
        faxNumberEdit_->clear();
        passwordEdit_->clear();
        nameEdit_->clear();
        writeRegString(ClientSettings::key(), ClientSettings::numbersName(), QString());
        showNumbersInTitle();
        // No number is left to search: no order is listed.
        showNoOrders();
        return;
    }
    // The newly current entry's stored number and password are shown; the name is cleared rather
    // than read again.
    const RegisteredNumbers::Entry entry = registered_.current();
    faxNumberEdit_->setText(entry.text.isEmpty() ? QString() : entry.number);
    passwordEdit_->setText(entry.text.isEmpty() ? QString() : entry.password);
    nameEdit_->clear();
    // Stored before showNumbersInTitle, which reads the stored list.
    writeRegString(ClientSettings::key(), ClientSettings::numbersName(), registered_.text());
    showNumbersInTitle();
    // The list no longer holds the removed number's orders.
    refreshKeepingSelection();
}

void MainWindow::closeAccountPanel()
{
    accountPanel_->hide();
}

// Built afresh at each call, so visibility takes effect at once: the e-mail box drops out unless
// the method is e-mail, the list after startNewNumber, the code button once a code went out.
QList<QWidget *> MainWindow::accountTabOrder() const
{
    // Number, name, password, e-mail, save, then the rest of the panel.
    const QList<QWidget *> all{faxNumberEdit_, nameEdit_,        passwordEdit_,      emailEdit_,
                               saveAccountButton_, registeredNumberBox_, mobileEdit_, codeEdit_,
                               requestCodeButton_, addNumberButton_, deleteNumberButton_, receiveMethodGroup_,
                               closeAccountButton_};
    QList<QWidget *> shown;
    for (QWidget *w : all)
        if (w->isVisibleTo(accountPanel_) && w->isEnabled())
            shown << w;
    return shown;
}

bool MainWindow::focusNextPrevChild(bool next)
{
    if (!accountPanel_->isVisible())
        return QWidget::focusNextPrevChild(next);
    // While the panel is open, Tab stays inside it.
    const QList<QWidget *> order = accountTabOrder();
    // With nothing focusable the key is still consumed, so the focus never leaves the panel.
    if (order.isEmpty())
        return true;
    QWidget *focus = QApplication::focusWidget();
    // Keeps the last match, counting a widget that contains the focus, such as the editable list's
    // line edit or a radio button inside the group.
    qsizetype at = -1;
    for (qsizetype i = 0; i < order.size(); ++i)
        if (focus && (focus == order.at(i) || order.at(i)->isAncestorOf(focus)))
            at = i;
    const qsizetype n = order.size();
    // Wraps both ways: with n = 5 and at = 4, Tab gives (4 + 1) % 5 = 0; at = 0 with Shift+Tab
    // gives (0 + 4) % 5 = 4. A focus outside the list goes to the first or the last.
    const qsizetype to = at < 0 ? (next ? 0 : n - 1) : (at + (next ? 1 : n - 1)) % n;
    order.at(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // True tells Qt the move was handled, so its own focus chain is not followed.
    return true;
}

void MainWindow::showEmailForReceiveMethod()
{
    // The fax and program methods hide the e-mail box, and accountTabOrder then skips it.
    emailEdit_->setVisible(receiveMethodGroup_->itemIndex() == ReceiveMethod::Email);
}

void MainWindow::saveSortChoice()
{
    // A negative index is stored as 0.
    writeRegString(ClientSettings::key(), ClientSettings::sortName(), QString::number(qMax(0, sortGroup_->itemIndex())));
}

void MainWindow::useAlphanumericInput()
{
    setInputMode(false);
}

void MainWindow::saveAccount()
{
    if (refuseWhileAccountWrites())
        return;
    // Captured by value, so the worker sees the boxes, the held entries and the selection as they
    // were at the click.
    AccountSave::Form form;
    form.faxNumber = faxNumberEdit_->text();
    form.password = passwordEdit_->text();
    form.name = nameEdit_->text();
    form.email = emailEdit_->text();
    form.code = codeEdit_->text();
    form.receiveMethod = qMax(0, receiveMethodGroup_->itemIndex());
    form.entries = registered_.texts();
    form.selectedEntry = registered_.selected();

    // The time is taken on this thread through interaction_, which serves as the clock.
    const QDateTime now = interaction_.now();
    worker_->run<AccountSave::Outcome>(
        kAccountWriteLane, [form, now](DbConnection &db) { return AccountSave::save(db, form, now); },
        [this](const AccountSave::Outcome &outcome) { guarded([this, &outcome] { applyAccountSave(outcome); }); },
        [this](std::exception_ptr error) { guarded([error] { std::rethrow_exception(error); }); });
}

void MainWindow::applyAccountSave(const AccountSave::Outcome &outcome)
{
    // Set before the refusal check, so a refused save still shows the cleaned number.
    if (!outcome.number.isEmpty())
        faxNumberEdit_->setText(outcome.number); // cleaned once the input checks passed
    if (!outcome.saved) {
        interaction_.warn(this, outcome.message);
        switch (outcome.focus) {
        case AccountSave::Focus::FaxNumber: faxNumberEdit_->setFocus(); break;
        case AccountSave::Focus::Password: passwordEdit_->setFocus(); break;
        case AccountSave::Focus::Code:
            // Selected so the next keystroke replaces the rejected code.
            codeEdit_->selectAll();
            codeEdit_->setFocus();
            break;
        case AccountSave::Focus::None: break;
        }
        return;
    }
    // Without a created account the held list gains only the entries past its size: with 2 held
    // and 3 returned, entry 2 is added.
    if (!outcome.created) {
        for (int i = registered_.size(); i < outcome.entries.size(); ++i)
            registered_.add(outcome.entries.at(i));
    }
    // Stored before the choice is rebuilt, because readNumbers reads the stored list.
    writeRegString(ClientSettings::key(), ClientSettings::numbersName(), outcome.listText);
    currentNumber_ = outcome.number;
    accountPanel_->hide();
    // The number choice and the caption show the saved list at once.
    const QStringList numbers = ClientSettings::readNumbers();
    faxChoiceBox_->clear();
    faxChoiceBox_->addItem(FaxChoice::allItem());
    faxChoiceBox_->addItems(numbers);
    faxChoiceBox_->setCurrentIndex(0);
    showNumbersInTitle();
    // The first number registered: the alerts start without a restart.
    if (!numbers.isEmpty() && !pollTimer_->isActive())
        pollTimer_->start(1000);
    // The mobile and code boxes are cleared only when no account was created.
    if (!outcome.created) {
        mobileEdit_->clear();
        codeEdit_->clear();
    }
    // The list searched with the saved numbers.
    refreshKeepingSelection();
    orderListGrid_->setFocus();
}

void MainWindow::showNumbersInTitle()
{
    // Each stored number is appended after a space and the whole text passed through trimText at
    // every step; with no number the caption keeps its trailing space.
    QString caption = StartupCheck::designCaption() + QLatin1Char(' ');
    for (const QString &number : ClientSettings::readNumbers())
        caption = trimText(caption + QLatin1Char(' ') + number);
    setWindowTitle(caption);
}

void MainWindow::requestVerificationCode()
{
    if (refuseWhileAccountWrites())
        return;
    VerificationRequest::Form form;
    form.faxNumber = faxNumberEdit_->text();
    form.mobile = mobileEdit_->text();
    form.name = nameEdit_->text();
    form.password = passwordEdit_->text();
    form.email = emailEdit_->text();
    form.receiveMethod = qMax(0, receiveMethodGroup_->itemIndex());
    // Checked on this thread before anything is queued; a fax-number fault focuses the fax box,
    // any other the mobile box.
    const VerificationRequest::Outcome checked = VerificationRequest::check(form);
    if (!checked.passed) {
        interaction_.warn(this, checked.message);
        (checked.focus == VerificationRequest::Focus::FaxNumber ? faxNumberEdit_ : mobileEdit_)->setFocus();
        return;
    }
    const QDateTime now = interaction_.now();
    // checked.number, the number as the check returned it, is stored and later shown in the fax
    // box instead of the typed text.
    worker_->run<VerificationRequest::Stored>(
        kAccountWriteLane,
        [form, number = checked.number, now, key = cremKey_](DbConnection &db) {
            return VerificationRequest::store(db, form, number, now, key);
        },
        [this, number = checked.number](const VerificationRequest::Stored &stored) {
            guarded([this, &number, &stored] { sendVerificationCode(number, stored); });
        },
        [this](std::exception_ptr error) { guarded([error] { std::rethrow_exception(error); }); });
}

void MainWindow::sendVerificationCode(const QString &number, const VerificationRequest::Stored &stored)
{
    // An empty code means the store refused; its message is shown and the focus goes to the
    // password.
    if (stored.code.isEmpty()) {
        interaction_.warn(this, stored.message);
        passwordEdit_->setFocus();
        return;
    }
    requestCodeButton_->hide(); // one code a run, for a code that went out
    faxNumberEdit_->setText(number);
    codeEdit_->selectAll();
    codeEdit_->setFocus();
    showStatusMessage(QStringLiteral("인증번호 문자를 보내는 중입니다..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The repaint shows the message and the wait cursor before the send blocks this thread.
    statusBar_->repaint();
    const bool sent = [&] {
        // The guard restores the cursor however the lambda leaves, a thrown error included.
        auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        return sendVerificationSms(mobileEdit_->text(), stored.code);
    }();
    showStatusMessage(sent ? QStringLiteral("인증번호 문자를 보냈습니다.") : QStringLiteral("인증번호 문자를 보내지 못했습니다."));
    // The restore runs on the write lane with no success handler; only an error is reported.
    if (!sent) {
        // No message went out: the code a save asks for stays the one last sent.
        worker_->run(
            kAccountWriteLane,
            [number, previous = stored.previousCode](DbConnection &db) {
                VerificationRequest::restoreCode(db, number, previous);
            },
            {}, [this](std::exception_ptr error) { guarded([error] { std::rethrow_exception(error); }); });
    }
}

bool MainWindow::sendVerificationSms(const QString &mobile, const QString &code)
{
    try {
        // Only AppError is caught; any other error goes up through sendVerificationCode to
        // guarded.
        const SmsGatewayProxy proxy = createSmsGatewayProxy(true, QString(), smsSettings_);
        proxy.sendMessage({QString(), VerificationRequest::receivingNumber(mobile), VerificationRequest::messageText(code),
                           QString(), QString()});
        // True only once sendMessage returned without throwing.
        return true;
    } catch (const AppError &error) {
        // The user would wait for a code that never comes: say so, and let
        // them ask again.
        requestCodeButton_->show();
        interaction_.warn(this, QStringLiteral("인증번호 문자를 보내지 못했습니다. 잠시 후 다시 요청해 주세요.\n") + error.message());
        return false;
    }
}
