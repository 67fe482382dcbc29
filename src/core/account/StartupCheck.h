#pragma once

#include "account/ClientAccount.h"
#include "account/ClientSettings.h"

class DbConnection;

// The startup's check of one registered entry against its account.
namespace StartupCheck {

enum class Verdict {
    NoPassword, // the account has none (or there is no account)
    WrongPassword,
    Verified,
};

struct Result {
    Verdict verdict = Verdict::NoPassword;
    ClientAccount account;
};

const QString &noPasswordMessage();    // "새로운 비밀번호를 입력하여주세요"
const QString &wrongPasswordMessage(); // "비밀번호를 정확히 입력하여주세요"
const QString &designCaption();        // "팩스 수신 프로그램"

Result check(DbConnection &db, const ClientSettings::Entry &entry);
// Every entry checked, with all the accounts read in one statement.
QList<Result> checkAll(DbConnection &db, const QList<ClientSettings::Entry> &entries);
// Each entry against the account read for it (same order).
QList<Result> judgeAll(const QList<ClientSettings::Entry> &entries, const QList<ClientAccount> &accounts);

} // namespace StartupCheck
