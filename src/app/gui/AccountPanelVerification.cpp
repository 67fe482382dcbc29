// The account panel's verification code: stored on the worker, then sent by
// SMS to the mobile number typed.
#include "AccountPanel.h"

#include "AppError.h"
#include "db/DatabaseWorker.h"
#include "sms/SmsGateway.h"
#include "widgets/FlatButton.h"
#include "widgets/Interaction.h"
#include "widgets/RadioGroup.h"

#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>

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
        kWriteLane,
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
    emit statusMessage(sent ? QStringLiteral("인증번호 문자를 보냈습니다.")
                            : QStringLiteral("인증번호 문자를 보내지 못했습니다."));
    if (!sent) {
        // No message went out: the code a save asks for stays the one last sent.
        worker_.run(
            kWriteLane,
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
        proxy.sendMessage({QString(), VerificationRequest::receivingNumber(mobile),
                           VerificationRequest::messageText(code), QString(), QString()});
        return true;
    } catch (const AppError &error) {
        // The user would wait for a code that never comes: say so, and let
        // them ask again.
        requestCodeButton_->show();
        interaction_.warn(window(), QStringLiteral("인증번호 문자를 보내지 못했습니다. 잠시 후 다시 요청해 주세요.\n")
                                        + error.message());
        return false;
    }
}
