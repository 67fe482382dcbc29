#pragma once

#include "db/Statement.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class DbConnection;
class ResultSet;

// Which fax numbers this machine may look at: the window's startup rule for
// every front end. A number is looked at only when the password given with
// it is exactly the one its account holds; every other number is left out
// with a message naming it (its password masked).
namespace NumberAccess {

struct Claim {
    QString number;
    QString password;
    // False for a bare number that this machine has not registered: there
    // is no password to check it with.
    bool known = true;
};

struct Outcome {
    QStringList allowed;  // in the order claimed, each once
    QStringList refusals; // one message per number left out
};

// The claims of typed numbers: "NUMBER(PASSWORD)" carries its own password;
// a bare number takes the one this machine registered with it, if any.
// `numbers` are the typed numbers cleaned, `typed` the texts as given.
QList<Claim> claimsOf(const QStringList &numbers, const QStringList &typed, const QList<Claim> &registered);

// Every known claim checked against its account, all in one statement.
Outcome check(DbConnection &db, const QList<Claim> &claims);

// The same in two steps, for a caller that sends the statement together
// with another: the statement (none when no claim is known, so there is
// nothing to read), then the judgement of the rows it read (no rows when
// there was no statement).
std::optional<Statement> statement(const QList<Claim> &claims);
Outcome judge(const ResultSet &rows, const QList<Claim> &claims);

// The numbers of the claims that can be checked, in order.
QStringList knownNumbers(const QList<Claim> &claims);

} // namespace NumberAccess
