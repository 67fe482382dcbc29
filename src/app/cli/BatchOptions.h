#pragma once

#include "account/NumberAccess.h"
#include "batch/OrderBatch.h"

#include <QCommandLineParser>
#include <QHash>

class DbConnection;

// The options with which confirm, print and export take several orders:
// several --order values (with a --fax for all or one per order, and for
// confirm one --shop-code per order, paired in order), or --waiting with
// --from/--to and the --fax numbers (else the registered ones).
namespace BatchOptions {

void add(QCommandLineParser &parser);
QStringList repeatable(); // for Cli::parse

// The help's paragraph on the password rule for the orders named.
QString passwordRuleHelp();

// True when the command runs as a batch: --waiting, or more than one --order.
bool isBatch(const QCommandLineParser &parser);

// For one order: refuses a second value of an option as the parser does
// for options that are not repeatable. -1 to go on, else the exit code.
int refuseRepeated(const QCommandLineParser &parser);

struct Request {
    bool waiting = false;
    QList<OrderKey> orders;    // without --waiting
    OrderSearchRequest search; // with --waiting
    // The numbers before their passwords are checked: with --waiting those
    // searched, else one claim per fax number of the orders.
    QList<NumberAccess::Claim> claims;
    bool skipped = false; // with --waiting: a number was left out for its password
    // Without --waiting: each fax number left out for its password, with
    // the message naming it; its orders are not touched.
    QHash<QString, QString> refusedNumbers;
};

// Reads and checks the options before anything connects: -1 to go on,
// else the exit code (2, with a message). Throws AppError when the machine
// settings file cannot be read.
int read(const QCommandLineParser &parser, bool withShopCodes, Request &request);

// The orders to work on, in one statement for the passwords: those given
// on numbers whose password matches their account (the others kept in
// `refusedNumbers`), or every waiting order found now on such numbers
// (the others named in a message, and `skipped` set).
QList<OrderKey> orders(DbConnection &db, Request &request);

// One line per order (order, fax, outcome, detail), a given order left out
// for its number's password among them as failed with the message; 0 when
// every order succeeded, 1 when any failed or ended unknown, else 2 when a
// number was skipped for its password.
int report(const QList<OrderBatch::Result> &results, const Request &request);

} // namespace BatchOptions
