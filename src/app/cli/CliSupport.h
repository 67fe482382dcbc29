#pragma once

#include <QCommandLineParser>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

#include "account/NumberAccess.h"

class AppError;
class DbConnection;
class ResultSet;
class StatementBuilder;

// What the commands share: exit codes, parsing with --help, the cleaning of
// option values, and the fax numbers a command works on.
namespace Cli {

inline constexpr int kDone = 0;
inline constexpr int kFailed = 1;  // database or other error
inline constexpr int kRefused = 2; // input refused

// Parses the arguments; returns -1 to go on, or the exit code when parsing
// failed or help was printed. Arguments that are not options, and a second
// value for an option not listed in `repeatable`, are refused.
int parse(QCommandLineParser &parser, const QStringList &arguments, const QString &command,
          const QStringList &repeatable = {});

// A receiving fax number as typed: blanks around it trimmed and a
// "(password)" after it dropped, as registered entries are written; then
// only digits and "-". Empty (with a message printed) when refused.
QString cleanFaxNumber(const QString &typed);

// An option's text (the last value), trimmed and in composed form, checked
// to be one the order database can hold (CP949). False, with a message
// naming the option and the character, when it cannot.
bool optionText(const QCommandLineParser &parser, const QString &option, QString &text);
// The same for one value of a repeatable option.
bool checkedText(const QString &option, const QString &value, QString &text);

// The numbers a listing command (search, poll, a --waiting batch) works on, as claims for the
// password rule: the --fax values ("NUMBER(PASSWORD)", or a bare number
// with the password this machine registered for it), else this machine's
// registered entries. Reports a machine settings file that others may
// read. Empty, with a message printed, when they cannot be used; throws
// AppError when the machine settings file cannot be read.
QList<NumberAccess::Claim> faxClaims(const QCommandLineParser &parser);

// The claimed numbers whose password matches their account (one
// statement); each other number is named in a message and `skipped` set.
QStringList allowedNumbers(DbConnection &db, const QList<NumberAccess::Claim> &claims, bool &skipped);

// The same with a listing: `build` puts the listing's statement for the
// numbers it is given into an empty builder; `rows` receives the listing of
// the allowed numbers only. The check and the listing travel in one round
// trip; only when a number is left out does the listing run again without it.
QStringList listForAllowedNumbers(DbConnection &db, const QList<NumberAccess::Claim> &claims,
                                  const std::function<void(StatementBuilder &, const QStringList &)> &build,
                                  ResultSet &rows, bool &skipped);

// The claims for the fax numbers of orders named with --order: one per
// number, in order, each "NUMBER(PASSWORD)" or a bare number with the
// password this machine registered for it. `typed` are the --fax values as
// given, one per order, `numbers` the same cleaned. Empty, with a message,
// when one number comes with two different passwords (a registered one
// counting for a bare number): which one should decide is unclear. Throws
// AppError when the machine settings file cannot be read.
QList<NumberAccess::Claim> orderClaims(const QStringList &typed, const QStringList &numbers);

// The claimed numbers (one claim per number) whose password does not match
// their account, each with the message naming it: one statement, none when
// no claim can be checked.
QHash<QString, QString> refusedNumbers(DbConnection &db, const QList<NumberAccess::Claim> &claims);

// Prints the error; the exit code it calls for (2 for a refused setting value).
int failed(const AppError &error);

// Flushes standard output: kFailed, with a message, when it could not be
// written (a full disk, a closed pipe), else `code`.
int finishOutput(int code);

} // namespace Cli
