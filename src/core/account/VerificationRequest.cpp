/*
 * Runs a mobile verification request in this order: check, then store, then restoreCode if the
 * message could not be sent. check refuses at the first failing field and returns the cleaned fax
 * number. store either updates an existing account's encrypted mobile and code or inserts a new
 * account with them through AccountSave, and it hands back the previous code so that restoreCode
 * can put it back.
 */
#include "VerificationRequest.h"

#include "AccountFields.h"
#include "AccountSave.h"
#include "ClientAccount.h"
#include "db/DbConnection.h"
#include "db/StatementBuilder.h"
#include "text/Cp949Codec.h"
#include "text/TextHelpers.h"

#include <QRandomGenerator>

namespace VerificationRequest {

QString drawCode()
{
    return QString::number(QRandomGenerator::system()->bounded(1000, 9999)); // 9999 excluded
}

QString messageText(const QString &code)
{
    return QStringLiteral("[벨모라]본인확인 인증번호[") + trimText(code) + QStringLiteral("]입니다.\"타인 노출 금지\"");
}

QString receivingNumber(const QString &mobile)
{
    // Every group is kept: a number typed with more than two "-" loses none.
    QString joined;
    // Each part is trimmed before joining, so blanks around a "-" vanish: " 010 - 1234 " gives
    // "0101234".
    for (const QString &part : mobile.split(QLatin1Char('-')))
        joined += trimText(part);
    return joined;
}

Outcome check(const Form &form)
{
    Outcome o;
    static const QString kMobileMessage = QStringLiteral("핸드폰 번호를 정확히 입력해 주세요 ");
    const QString number = cleanText(form.faxNumber);
    // Lengths are counted in CP949 bytes: a cleaned fax number needs at least 9 and the cleaned
    // mobile at least 11.
    if (Cp949::byteLength(number) < 9) {
        o.message = QStringLiteral("수신 팩스번호를 정확히 입력해 주세요 ");
        o.focus = Focus::FaxNumber;
        return o;
    }
    if (Cp949::byteLength(cleanText(form.mobile)) < 11) {
        o.message = kMobileMessage;
        o.focus = Focus::Mobile;
        return o;
    }
    // This refusal sets no focus, so the focus stays where the form had it.
    if (const QString problem = AccountSave::storableProblem(form.name, form.email, number); !problem.isEmpty()) {
        o.message = problem;
        return o;
    }
    // The mobile is checked as typed, not cleaned, because that text is the one encrypted and
    // stored; it must encode in CP949 and fit in 40 bytes.
    if (!Cp949::canEncode(form.mobile) || Cp949::byteLength(form.mobile) > 40) {
        o.message = kMobileMessage;
        o.focus = Focus::Mobile;
        return o;
    }
    o.number = number;
    o.passed = true;
    return o;
}

namespace {

// The mobile number is stored encrypted with the configured key.
const QString &encryptedMobile()
{
    static const QString sql = QStringLiteral("hex(aes_encrypt(:MOBILE,:MOBILE_KEY))");
    return sql;
}

Statement codeUpdate(const Form &form, const QString &number, const QString &code, const QString &mobileKey)
{
    using namespace AccountFields;
    StatementBuilder update;
    update.add(QStringLiteral("update %1 set %2=%3").arg(table, mobile, encryptedMobile()));
    update.add(QStringLiteral(" , %1=:VERIFICATION_CODE ").arg(verificationCode));
    update.add(QStringLiteral(" where %1=:FAX ").arg(faxNumber));
    update.setParam(QStringLiteral("MOBILE"), form.mobile);
    update.setParam(QStringLiteral("MOBILE_KEY"), mobileKey);
    update.setParam(QStringLiteral("VERIFICATION_CODE"), code);
    update.setParam(QStringLiteral("FAX"), number);
    return update.statement();
}

} // namespace

Stored store(DbConnection &db, const Form &form, const QString &number, const QDateTime &now, const QString &cremKey)
{
    const ClientAccount account = ClientAccount::load(db, number);
    Stored stored;
    // Only a new account has its password checked; for an existing account only the mobile and the
    // code are replaced.
    if (!account.exists) {
        // An account created with a password the save refuses could never be saved.
        stored.message = AccountSave::passwordProblem(form.password);
        if (!stored.message.isEmpty()) {
            stored.focus = Focus::Password;
            return stored;
        }
    }
    // The previous code is taken before anything is written, so a failed send can restore it; for
    // a new account it is empty.
    stored.previousCode = account.verificationCode;
    const QString code = drawCode();
    if (account.exists) {
        db.execute(codeUpdate(form, number, code, cremKey));
    } else {
        AccountSave::ExtraColumns extra;
        extra.columns = QStringList{AccountFields::mobile, AccountFields::verificationCode};
        extra.values = QStringList{encryptedMobile(), QStringLiteral(":VERIFICATION_CODE")};
        // The lambda captures form, cremKey and code by reference, and it runs inside
        // insertWithFreshCode while they are still alive.
        extra.bind = [&](StatementBuilder &insert) {
            insert.setParam(QStringLiteral("MOBILE"), form.mobile);
            insert.setParam(QStringLiteral("MOBILE_KEY"), cremKey);
            insert.setParam(QStringLiteral("VERIFICATION_CODE"), code);
        };
        AccountSave::insertWithFreshCode(db, {number, form.name, form.password, form.email, form.receiveMethod}, now,
                                         extra);
    }
    stored.code = code;
    return stored;
}

void restoreCode(DbConnection &db, const QString &number, const QString &previousCode)
{
    using namespace AccountFields;
    StatementBuilder restore;
    // Only the code column is written back; the mobile stored by the request stays.
    restore.add(
        QStringLiteral("update %1 set %2=:VERIFICATION_CODE where %3=:FAX ").arg(table, verificationCode, faxNumber));
    restore.setParam(QStringLiteral("VERIFICATION_CODE"), previousCode);
    restore.setParam(QStringLiteral("FAX"), number);
    db.execute(restore.statement());
}

} // namespace VerificationRequest
