#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class DbConnection;
class StatementBuilder;

namespace Bench {

// Median of the samples in milliseconds.
double median(std::vector<double> samples);

// Runs `work` `runs` times (after one warm-up) and returns the median in ms.
double medianMs(int runs, const std::function<void()> &work);

// Runs a program to its end; its output is discarded. False when it failed.
bool runProcess(const QString &program, const QStringList &args, const QByteArray &input = {});

// The query's statement with its parameters written in as quoted literals,
// for the mariadb command-line client.
QString inlineStatement(const StatementBuilder &query);

// The 20 fax numbers with the most lines since `from`: the heaviest searches.
QStringList busiestNumbers(DbConnection &db, const QDate &from);
// Gives each number an account with the password 1234 (codes 90000 on),
// replacing any it had; returns the entries "number(1234)", as this
// machine would register them and as the command line takes them.
QStringList giveAccounts(DbConnection &db, const QStringList &numbers);

// Runs one statement without parameters; returns the rows it changed.
quint64 execute(DbConnection &db, const QString &sql);

// mariadb client arguments for the configured database (password via MYSQL_PWD).
QStringList mariadbArgs();

// One row of the project's benchmark table: "ROW<TAB>figure<TAB>ours<TAB>yardstick".
void tableRow(const QString &figure, const QString &ours, const QString &yardstick = QString());

} // namespace Bench
