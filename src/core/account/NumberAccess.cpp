/*
 * Decides which typed fax numbers this machine may look at. claimsOf pairs each cleaned number
 * with a password, either typed in brackets or taken from a registered claim. statement looks up
 * only the known claims, and judge walks the claims in the same order, taking one StartupCheck
 * result per known claim and giving a refusal for each unknown or failed one.
 */
#include "NumberAccess.h"

#include "account/ClientAccount.h"
#include "account/ClientSettings.h"
#include "account/StartupCheck.h"
#include "db/DbConnection.h"
#include "text/MessageText.h"
#include "text/TextHelpers.h"

namespace NumberAccess {

QList<Claim> claimsOf(const QStringList &numbers, const QStringList &typed, const QList<Claim> &registered)
{
    QList<Claim> claims;
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        Claim claim{numbers.at(i), {}, false};
        // typed.value(i) is empty when typed is shorter than numbers, so such a number is treated
        // as bare.
        if (typed.value(i).contains(QLatin1Char('('))) {
            claim.password = splitAtBracket(typed.value(i).trimmed(), u'(').tail;
            claim.known = true;
        } else {
            for (const Claim &r : registered) {
                if (r.number == claim.number) {
                    // A match copies the registered claim whole, its known flag included; a bare
                    // number with no match stays unknown.
                    claim = r;
                    break;
                }
            }
        }
        claims << claim;
    }
    return claims;
}

static QString leftOut(const Claim &claim, const QString &why)
{
    const QString shown = shownInMessage(claim.number) + (claim.known ? QStringLiteral("(****)") : QString());
    return QStringLiteral("팩스번호 %1: %2 이 번호는 건너뜁니다.").arg(shown, why);
}

static QList<ClientSettings::Entry> knownEntries(const QList<Claim> &claims)
{
    QList<ClientSettings::Entry> entries;
    for (const Claim &c : claims) {
        if (c.known)
            entries << ClientSettings::Entry{c.number, c.password, {}};
    }
    return entries;
}

QStringList knownNumbers(const QList<Claim> &claims)
{
    QStringList numbers;
    for (const ClientSettings::Entry &e : knownEntries(claims))
        numbers << e.number;
    return numbers;
}

std::optional<Statement> statement(const QList<Claim> &claims)
{
    const QStringList numbers = knownNumbers(claims);
    if (numbers.isEmpty())
        return std::nullopt;
    return ClientAccount::statementForAll(numbers);
}

Outcome check(DbConnection &db, const QList<Claim> &claims)
{
    const std::optional<Statement> lookup = statement(claims);
    // With no known claim no query is sent, and judge gets empty rows, which still gives one
    // refusal per unknown claim.
    return judge(lookup ? db.select(*lookup) : ResultSet(), claims);
}

Outcome judge(const ResultSet &rows, const QList<Claim> &claims)
{
    const QList<ClientSettings::Entry> entries = knownEntries(claims);
    const QList<StartupCheck::Result> results =
        StartupCheck::judgeAll(entries, ClientAccount::readAll(rows, entries.size()));
    Outcome outcome;
    // results hold one verdict per known claim in claim order, so next moves only past known
    // claims: for the claims unknown, known, known, results 0 and 1 are used.
    qsizetype next = 0;
    for (const Claim &c : claims) {
        if (!c.known) {
            outcome.refusals << leftOut(c, QStringLiteral("이 컴퓨터에 등록되지 않은 번호입니다. "
                                                          "--fax 번호(비밀번호) 로 계정의 비밀번호를 함께 주세요."));
            continue;
        }
        switch (results.at(next++).verdict) {
        case StartupCheck::Verdict::Verified:
            // A number claimed twice is allowed once, at its first place.
            if (!outcome.allowed.contains(c.number))
                outcome.allowed << c.number;
            break;
        case StartupCheck::Verdict::NoPassword:
            outcome.refusals << leftOut(c, QStringLiteral("계정이 없거나 계정에 비밀번호가 없습니다."));
            break;
        case StartupCheck::Verdict::WrongPassword:
            outcome.refusals << leftOut(c, c.password.isEmpty()
                                               ? QStringLiteral("비밀번호가 없습니다.")
                                               : QStringLiteral("비밀번호가 계정의 비밀번호와 다릅니다."));
            break;
        }
    }
    return outcome;
}

} // namespace NumberAccess
