/*
 * Judges registered entries against accounts read from the database. check reads one account,
 * checkAll reads them all in one statement through loadAll, and judgeAll pairs entries with
 * accounts by position.
 */
#include "StartupCheck.h"

namespace StartupCheck {

const QString &noPasswordMessage()
{
    static const QString m = QStringLiteral("새로운 비밀번호를 입력하여주세요");
    return m;
}

const QString &wrongPasswordMessage()
{
    static const QString m = QStringLiteral("비밀번호를 정확히 입력하여주세요");
    return m;
}

const QString &designCaption()
{
    static const QString c = QStringLiteral("팩스 수신 프로그램");
    return c;
}

static Result judge(const ClientSettings::Entry &entry, const ClientAccount &account)
{
    Result r;
    r.account = account;
    // An account that does not exist has an empty password, so a missing account counts as
    // NoPassword before any comparison is made.
    if (r.account.password.isEmpty())
        r.verdict = Verdict::NoPassword;
    else if (entry.password != r.account.password) // exact: case and blanks count
        r.verdict = Verdict::WrongPassword;
    else
        r.verdict = Verdict::Verified;
    return r;
}

Result check(DbConnection &db, const ClientSettings::Entry &entry)
{
    return judge(entry, ClientAccount::load(db, entry.number));
}

QList<Result> checkAll(DbConnection &db, const QList<ClientSettings::Entry> &entries)
{
    QStringList numbers;
    for (const ClientSettings::Entry &entry : entries)
        numbers << entry.number;
    return judgeAll(entries, ClientAccount::loadAll(db, numbers));
}

QList<Result> judgeAll(const QList<ClientSettings::Entry> &entries, const QList<ClientAccount> &accounts)
{
    QList<Result> results;
    for (qsizetype i = 0; i < entries.size(); ++i)
        results << judge(entries.at(i), accounts.value(i));
    return results;
}

} // namespace StartupCheck
