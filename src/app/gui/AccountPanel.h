#pragma once

#include "account/AccountSave.h"
#include "account/ClientSettings.h"
#include "account/RegisteredNumbers.h"
#include "account/StartupCheck.h"
#include "account/VerificationRequest.h"
#include "sms/SmsSettings.h"
#include "widgets/Panel.h"

#include <exception>
#include <functional>

class DatabaseWorker;
class FlatButton;
class Interaction;
class QComboBox;
class QLabel;
class QLineEdit;
class RadioGroup;

// The account panel over the order grids: this machine's registered numbers,
// the account of the selected one, the mobile verification and the receive
// method. At its designed size every control has its designed place; on a
// shorter window the instructions give way.
//
// Its statements go to the window's worker; it tells the window what
// happened by signals. While it is open, Tab runs through its controls only
// and Escape closes it.
//
// Controls by Qt object name (the tests find them by it):
//   accountTitle        its title bar
//   accountNotes        instructions
//   registeredNumberBox this machine's registered numbers
//   addNumberButton     수신팩스번호 추가: clears the form for a new number
//   deleteNumberButton  삭제: removes the selected number
//   faxNumberLabel      fax number caption
//   faxNumberEdit       fax number
//   closeAccountButton  나가기: closes the panel
//   mobileLabel         mobile caption
//   mobileEdit          mobile number for the code
//   codeLabel           code caption
//   codeEdit            verification code
//   requestCodeButton   인증번호 요청: sends a code
//   nameLabel           name caption
//   nameEdit            receiver name
//   saveAccountButton   저장: saves the account
//   passwordLabel       password caption
//   passwordEdit        password
//   receiveMethodLabel  receive method caption
//   receiveMethodGroup  fax, this program or e-mail
//   sortLabel           hidden sort caption
//   sortGroup           hidden line sort choice
//   emailLabel          e-mail caption
//   emailEdit           e-mail address
//   versionLabel        program version
class AccountPanel : public Panel {
    Q_OBJECT
public:
    static constexpr QSize kDesignedSize{572, 530};

    // Message boxes and the clock go through `interaction`; the statements
    // run on `worker`; codes go out by SMS with `sms`, stored under `cremKey`.
    AccountPanel(DatabaseWorker &worker, Interaction &interaction, const SmsSettings &sms, const QString &cremKey,
                 QWidget *parent = nullptr);

    // This machine's registered numbers as the panel holds them.
    const RegisteredNumbers &registeredNumbers() const { return registered_; }

    // Opens on this machine's list as stored, the last entry's account read;
    // with no number registered, on `lastNumber` (the number last worked on).
    void open(const QString &lastNumber);
    // The number picked in the list: its account read.
    void selectRegisteredNumber();
    // 수신팩스번호 추가: the form emptied for a new number.
    void startNewNumber();
    // 삭제: the selected number removed from this machine's list, once the user agreed.
    void deleteNumber();
    // 저장: the account saved on the worker; refused while a save or a code request waits.
    void save();
    // 인증번호 요청: a code stored on the worker, then sent by SMS.
    void requestVerificationCode();

    // The startup, which checks the stored numbers' accounts. No number
    // registered: the panel opens for the first one.
    void openForFirstNumber();
    // The checked list replaces the one held.
    void forgetNumbers();
    // A checked number: listed, or the panel opened for it with what is wrong
    // (a malformed entry is said first). True when its account was verified.
    bool takeCheckedEntry(const ClientSettings::Entry &entry, const StartupCheck::Result &result);
    // The line sort choice as this machine stores it.
    void restoreSortChoice();
    // The program's version, once the startup completed.
    void showVersion();

    // Tab and Shift+Tab while the panel is open: its controls shown, in its
    // order (number, name, password, e-mail, save, then the rest), round.
    void moveFocus(bool next);

signals:
    // For the status bar; empty when a command starts (the message of the one before goes).
    void statusMessage(const QString &text);
    // The number last worked on changed (picked, saved, met at startup).
    void currentNumberChanged(const QString &number);
    // `number` was removed from this machine's list; the settings already say so.
    void numberDeleted(const QString &number);
    // The account was saved and this machine's list with it; the panel is closed.
    void accountSaved();
    // The panel was closed (나가기, Escape, a save); the focus may still be in it.
    void closed();
    // A handler or a statement of the panel ended in an error, for the
    // window's error handling.
    void failed(std::exception_ptr error);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void hideEvent(QHideEvent *event) override;

private:
    // The worker's lanes: a newer account read supersedes the older (the
    // number picked last is the one shown); a save or a code request is
    // refused while one of them waits.
    static inline const QString kReadLane = QStringLiteral("account read");
    static inline const QString kWriteLane = QStringLiteral("account write");

    void buildControls();
    void connectHandlers();
    // Runs a handler, an error going to `failed`.
    void guarded(const std::function<void()> &handler);
    // Reads a number's account on the worker; the form shows it once it answers.
    void loadAccount(const QString &number, bool takeFaxNumber);
    // A save or a code request waits for the server: said in the status bar, true.
    bool refuseWhileAccountWrites();
    // A save's answer: refused (said, the focus where it points) or the list saved.
    void applyAccountSave(const AccountSave::Outcome &outcome);
    // A code request's answer: refused (said), or the code sent by SMS.
    void sendVerificationCode(const QString &number, const VerificationRequest::Stored &stored);
    // False when the message could not be sent (the user was told).
    bool sendVerificationSms(const QString &mobile, const QString &code);
    void showEmailForReceiveMethod();
    void saveSortChoice();
    // The controls in Tab order, those shown.
    QList<QWidget *> tabOrder() const;

    DatabaseWorker &worker_;
    Interaction &interaction_;
    SmsSettings sms_;
    QString cremKey_;
    RegisteredNumbers registered_;
    int form_ = 0; // counts the form's clearings: an account read before one is not shown

    // The controls the handlers use; the captions belong to the layout alone.
    QComboBox *registeredNumberBox_ = nullptr;
    FlatButton *addNumberButton_ = nullptr;
    FlatButton *deleteNumberButton_ = nullptr;
    QLineEdit *faxNumberEdit_ = nullptr;
    FlatButton *closeButton_ = nullptr;
    QLineEdit *mobileEdit_ = nullptr;
    QLineEdit *codeEdit_ = nullptr;
    FlatButton *requestCodeButton_ = nullptr;
    QLineEdit *nameEdit_ = nullptr;
    FlatButton *saveButton_ = nullptr;
    QLineEdit *passwordEdit_ = nullptr;
    RadioGroup *receiveMethodGroup_ = nullptr;
    RadioGroup *sortGroup_ = nullptr; // hidden, as its caption
    QLineEdit *emailEdit_ = nullptr;
    QLabel *versionLabel_ = nullptr;
};
