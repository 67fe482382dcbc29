#include "VerificationRequest.h"

#include "AccountSave.h"
#include "ClientAccount.h"
#include "db/DbConnection.h"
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
    for (const QString &part : mobile.split(QLatin1Char('-')))
        joined += trimText(part);
    return joined;
}

Outcome check(const Form &form)
{
    Outcome o;
    static const QString kMobileMessage = QStringLiteral("핸드폰 번호를 정확히 입력해 주세요 ");
    const QString number = cleanText(form.faxNumber);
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
    if (const QString problem = AccountSave::storableProblem(form.name, form.email, number); !problem.isEmpty()) {
        o.message = problem;
        return o;
    }
    if (!Cp949::canEncode(form.mobile) || Cp949::byteLength(form.mobile) > 40) {
        o.message = kMobileMessage;
        o.focus = Focus::Mobile;
        return o;
    }
    o.number = number;
    o.passed = true;
    return o;
}

Stored store(DbConnection &db, const Form &form, const QString &number, const QDateTime &now, const QString &cremKey)
{
    const ClientAccount account = ClientAccount::load(db.accounts, number);
    Stored stored;
    if (!account.exists) {
        // An account created with a password the save refuses could never be saved.
        stored.message = AccountSave::passwordProblem(form.password);
        if (!stored.message.isEmpty()) {
            stored.focus = Focus::Password;
            return stored;
        }
    }
    stored.previousCode = account.copt;
    const QString code = drawCode();
    if (account.exists) {
        Query &q = db.accounts;
        q.close();
        q.clear();
        q.add(QStringLiteral("update  cpan2 set crem=hex(aes_encrypt(:midno,:cremkey))"));
        q.add(QStringLiteral(" , copt=:COPT "));
        q.add(QStringLiteral(" where cofax=:COFAX "));
        q.setParam(QStringLiteral("midno"), form.mobile);
        q.setParam(QStringLiteral("cremkey"), cremKey);
        q.setParam(QStringLiteral("COPT"), code);
        q.setParam(QStringLiteral("COFAX"), number);
        q.execute();
    } else {
        AccountSave::insertWithFreshCode(db, [&](Query &q, const QString &accountCode) {
            q.add(QStringLiteral("INSERT INTO cpan2 (CCODE,CCNAME,COFAX,coman2,CEMAIL,comantel,concode,crem,copt) VALUES "));
            q.add(QStringLiteral(" (:CCODE,:CCNAME,:COFAX,:COMAN2,:CEMAIL,:COMANTEL,:CONCODE,hex(aes_encrypt(:midno,:cremkey)) ,:COPT )"));
            AccountSave::bindNewAccount(q, accountCode, number, form.name, form.password, form.email,
                                        form.receiveMethod, now);
            q.setParam(QStringLiteral("midno"), form.mobile);
            q.setParam(QStringLiteral("cremkey"), cremKey);
            q.setParam(QStringLiteral("COPT"), code);
        });
    }
    stored.code = code;
    return stored;
}

void restoreCode(DbConnection &db, const QString &number, const QString &previousCode)
{
    Query &q = db.accounts;
    q.close();
    q.clear();
    q.add(QStringLiteral("update  cpan2 set copt=:COPT where cofax=:COFAX "));
    q.setParam(QStringLiteral("COPT"), previousCode);
    q.setParam(QStringLiteral("COFAX"), number);
    q.execute();
}

} // namespace VerificationRequest
