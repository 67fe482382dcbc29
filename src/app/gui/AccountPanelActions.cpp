// The account panel's handlers: this machine's registered numbers and the
// account of the selected one, the verification code, the keyboard.
#include "AccountPanel.h"

#include "AppError.h"
#include "WindowStatusBar.h"
#include "account/ClientAccount.h"
#include "db/DatabaseWorker.h"
#include "platform/FileVersion.h"
#include "platform/Registry.h"
#include "sms/SmsGateway.h"
#include "text/MessageText.h"
#include "text/TextHelpers.h"
#include "widgets/FlatButton.h"
#include "widgets/InputMode.h"
#include "widgets/Interaction.h"
#include "widgets/RadioGroup.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QShortcut>

namespace {

// The worker's lanes: a newer account read supersedes the older (the number
// picked last is the one shown); a save or a code request is refused while
// one of them waits.
const QString kAccountReadLane = QStringLiteral("account read");
const QString kAccountWriteLane = QStringLiteral("account write");

} // namespace

void AccountPanel::connectHandlers()
{
    auto on = [this](auto *sender, auto signal, void (AccountPanel::*handler)()) {
        connect(sender, signal, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    // A command the user starts: the status bar's message of the one before goes.
    auto command = [this](auto *sender, auto signal, void (AccountPanel::*handler)()) {
        connect(sender, signal, this, [this, handler] {
            emit statusMessage(QString());
            guarded([this, handler] { (this->*handler)(); });
        });
    };
    command(saveButton_, &QAbstractButton::clicked, &AccountPanel::save);
    command(passwordEdit_, &QLineEdit::returnPressed, &AccountPanel::save); // Enter in the password saves
    command(closeButton_, &QAbstractButton::clicked, &QWidget::hide);
    command(addNumberButton_, &QAbstractButton::clicked, &AccountPanel::startNewNumber);
    command(deleteNumberButton_, &QAbstractButton::clicked, &AccountPanel::deleteNumber);
    command(requestCodeButton_, &QAbstractButton::clicked, &AccountPanel::requestVerificationCode);
    on(registeredNumberBox_, qOverload<int>(&QComboBox::activated), &AccountPanel::selectRegisteredNumber);
    on(receiveMethodGroup_, &RadioGroup::changed, &AccountPanel::showEmailForReceiveMethod);
    on(sortGroup_, &RadioGroup::changed, &AccountPanel::saveSortChoice);

    // Escape closes the panel from any of its controls, as 나가기 does; the
    // boxes are watched too, since a box may take the key before the
    // shortcut could (see eventFilter).
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::hide);
    for (QLineEdit *box : findChildren<QLineEdit *>())
        box->installEventFilter(this);
}

void AccountPanel::guarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (...) {
        emit failed(std::current_exception());
    }
}

bool AccountPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        hide();
        return true;
    }
    // The e-mail address is typed in alphanumeric mode.
    if (watched == emailEdit_ && event->type() == QEvent::FocusIn)
        guarded([] { setInputMode(false); });
    return Panel::eventFilter(watched, event);
}

QList<QWidget *> AccountPanel::tabOrder() const
{
    const QList<QWidget *> all{faxNumberEdit_,     nameEdit_,        passwordEdit_,       emailEdit_,
                               saveButton_,        registeredNumberBox_, mobileEdit_,     codeEdit_,
                               requestCodeButton_, addNumberButton_, deleteNumberButton_, receiveMethodGroup_,
                               closeButton_};
    QList<QWidget *> shown;
    for (QWidget *w : all)
        if (w->isVisibleTo(this) && w->isEnabled())
            shown << w;
    return shown;
}

void AccountPanel::moveFocus(bool next)
{
    const QList<QWidget *> order = tabOrder();
    if (order.isEmpty())
        return;
    QWidget *focus = QApplication::focusWidget();
    qsizetype at = -1;
    for (qsizetype i = 0; i < order.size(); ++i)
        if (focus && (focus == order.at(i) || order.at(i)->isAncestorOf(focus)))
            at = i;
    const qsizetype n = order.size();
    const qsizetype to = at < 0 ? (next ? 0 : n - 1) : (at + (next ? 1 : n - 1)) % n;
    order.at(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

bool AccountPanel::focusNextPrevChild(bool next)
{
    if (!isVisible())
        return Panel::focusNextPrevChild(next);
    // While the panel is open, Tab stays inside it.
    moveFocus(next);
    return true;
}

void AccountPanel::hideEvent(QHideEvent *event)
{
    Panel::hideEvent(event);
    // Hidden itself, not with the window.
    if (isHidden())
        emit closed();
}

void AccountPanel::showWithFocus(QWidget *focus)
{
    show();
    raise();
    focus->setFocus();
}

void AccountPanel::loadAccount(const QString &number, bool takeFaxNumber)
{
    // What the user types while the account is read stays: the answer fills
    // only the boxes left untouched, and none once the form was cleared.
    for (QLineEdit *box : {nameEdit_, emailEdit_, faxNumberEdit_})
        box->setModified(false);
    const int form = form_;
    auto fill = [](QLineEdit *box, const QString &text) {
        if (!box->isModified())
            box->setText(text);
    };
    worker_.run<ClientAccount>(
        kAccountReadLane, [number](DbConnection &db) { return ClientAccount::load(db, number); },
        [this, takeFaxNumber, form, fill](const ClientAccount &account) {
            if (form != form_)
                return;
            fill(nameEdit_, account.name);
            fill(emailEdit_, account.email);
            receiveMethodGroup_->setItemIndex(account.receiveMethod);
            if (takeFaxNumber)
                fill(faxNumberEdit_, account.faxNumber);
        },
        [this](std::exception_ptr error) { emit failed(error); });
}

bool AccountPanel::refuseWhileAccountWrites()
{
    if (!worker_.isWaiting(kAccountWriteLane))
        return false;
    emit statusMessage(WindowStatusBar::commandUnderWayMessage());
    return true;
}

void AccountPanel::open(const QString &lastNumber)
{
    mobileEdit_->clear();
    codeEdit_->clear();
    registeredNumberBox_->setVisible(true);
    registered_ = RegisteredNumbers::fromText(readRegString(ClientSettings::key(), ClientSettings::numbersName()));
    registeredNumberBox_->clear();
    registeredNumberBox_->addItems(registered_.numbers());
    // The form shows the last entry's account.
    QString number = lastNumber;
    if (!registered_.isEmpty()) {
        number = registered_.entries().constLast().number;
        emit currentNumberChanged(number);
        loadAccount(number, false);
    }
    registeredNumberBox_->setCurrentIndex(registered_.selected());
    show();
    raise();
    faxNumberEdit_->setText(number);
    passwordEdit_->setFocus();
}

void AccountPanel::selectRegisteredNumber()
{
    const int index = registeredNumberBox_->currentIndex();
    if (index < 0 || registeredNumberBox_->currentText() != registeredNumberBox_->itemText(index))
        return; // typed, not picked
    if (!registered_.select(index))
        return;
    // A number kept only in its place (not verified) has no stored entry.
    const RegisteredNumbers::Entry entry = registered_.current();
    const QString number = entry.text.isEmpty() ? QString() : entry.number;
    emit currentNumberChanged(number);
    loadAccount(number, true);
}

void AccountPanel::startNewNumber()
{
    ++form_;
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
    if (i < 0 || i >= registeredNumberBox_->count())
        return;
    const QString number = registeredNumberBox_->itemText(i);
    if (!interaction_.ask(window(), QStringLiteral("수신 팩스번호 %1 을(를) 이 컴퓨터의 목록에서 삭제할까요?")
                                        .arg(shownInMessage(number))))
        return;
    ++form_;
    registeredNumberBox_->removeItem(i);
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
    writeRegString(ClientSettings::key(), ClientSettings::numbersName(), registered_.text());
    emit numberDeleted(number);
}

void AccountPanel::showEmailForReceiveMethod()
{
    emailEdit_->setVisible(receiveMethodGroup_->itemIndex() == ReceiveMethod::Email);
}

void AccountPanel::saveSortChoice()
{
    writeRegString(ClientSettings::key(), ClientSettings::sortName(), QString::number(qMax(0, sortGroup_->itemIndex())));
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
    form.entries = registered_.texts();
    form.selectedEntry = registered_.selected();

    const QDateTime now = interaction_.now();
    worker_.run<AccountSave::Outcome>(
        kAccountWriteLane, [form, now](DbConnection &db) { return AccountSave::save(db, form, now); },
        [this](const AccountSave::Outcome &outcome) { guarded([this, &outcome] { applyAccountSave(outcome); }); },
        [this](std::exception_ptr error) { emit failed(error); });
}

void AccountPanel::applyAccountSave(const AccountSave::Outcome &outcome)
{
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
    if (!outcome.created) {
        for (int i = registered_.size(); i < outcome.entries.size(); ++i)
            registered_.add(outcome.entries.at(i));
    }
    writeRegString(ClientSettings::key(), ClientSettings::numbersName(), outcome.listText);
    hide();
    if (!outcome.created) {
        mobileEdit_->clear();
        codeEdit_->clear();
    }
    emit currentNumberChanged(outcome.number);
    emit accountSaved();
}

void AccountPanel::requestVerificationCode()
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
    const VerificationRequest::Outcome checked = VerificationRequest::check(form);
    if (!checked.passed) {
        interaction_.warn(window(), checked.message);
        (checked.focus == VerificationRequest::Focus::FaxNumber ? faxNumberEdit_ : mobileEdit_)->setFocus();
        return;
    }
    const QDateTime now = interaction_.now();
    worker_.run<VerificationRequest::Stored>(
        kAccountWriteLane,
        [form, number = checked.number, now, key = cremKey_](DbConnection &db) {
            return VerificationRequest::store(db, form, number, now, key);
        },
        [this, number = checked.number](const VerificationRequest::Stored &stored) {
            guarded([this, &number, &stored] { sendVerificationCode(number, stored); });
        },
        [this](std::exception_ptr error) { emit failed(error); });
}

void AccountPanel::sendVerificationCode(const QString &number, const VerificationRequest::Stored &stored)
{
    if (stored.code.isEmpty()) {
        interaction_.warn(window(), stored.message);
        passwordEdit_->setFocus();
        return;
    }
    requestCodeButton_->hide(); // one code a run, for a code that went out
    faxNumberEdit_->setText(number);
    codeEdit_->selectAll();
    codeEdit_->setFocus();
    // Shown at once: the window waits while the message goes out.
    emit statusMessage(QStringLiteral("인증번호 문자를 보내는 중입니다..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool sent = [&] {
        auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        return sendVerificationSms(mobileEdit_->text(), stored.code);
    }();
    emit statusMessage(sent ? QStringLiteral("인증번호 문자를 보냈습니다.") : QStringLiteral("인증번호 문자를 보내지 못했습니다."));
    if (!sent) {
        // No message went out: the code a save asks for stays the one last sent.
        worker_.run(
            kAccountWriteLane,
            [number, previous = stored.previousCode](DbConnection &db) {
                VerificationRequest::restoreCode(db, number, previous);
            },
            {}, [this](std::exception_ptr error) { emit failed(error); });
    }
}

bool AccountPanel::sendVerificationSms(const QString &mobile, const QString &code)
{
    try {
        const SmsGatewayProxy proxy = createSmsGatewayProxy(true, QString(), sms_);
        proxy.sendMessage({QString(), VerificationRequest::receivingNumber(mobile), VerificationRequest::messageText(code),
                           QString(), QString()});
        return true;
    } catch (const AppError &error) {
        // The user would wait for a code that never comes: say so, and let
        // them ask again.
        requestCodeButton_->show();
        interaction_.warn(window(), QStringLiteral("인증번호 문자를 보내지 못했습니다. 잠시 후 다시 요청해 주세요.\n") + error.message());
        return false;
    }
}

void AccountPanel::openForFirstNumber()
{
    showWithFocus(faxNumberEdit_);
}

void AccountPanel::forgetNumbers()
{
    registeredNumberBox_->clear();
    registered_ = RegisteredNumbers();
}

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
        registered_.add(entry.text);
        return true;
    }
    return false;
}

void AccountPanel::restoreSortChoice()
{
    sortGroup_->setItemIndex(textToInt(readRegString(ClientSettings::key(), ClientSettings::sortName())));
}

void AccountPanel::showVersion()
{
    versionLabel_->setText(fileVersionText());
    versionLabel_->adjustSize();
}
