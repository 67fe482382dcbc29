#pragma once

#include "account/NumberAccess.h"
#include "batch/OrderBatch.h"

#include <QCommandLineParser>

class DbConnection;

// The options with which confirm, print and export take several orders:
// several --order values (with a --fax for all or one per order, and for
// confirm one --shop-code per order, paired in order), or --waiting with
// --from/--to and the --fax numbers (else the registered ones).
namespace BatchOptions {

void add(QCommandLineParser &parser);
QStringList repeatable(); // for Cli::parse

// True when the command runs as a batch: --waiting, or more than one --order.
bool isBatch(const QCommandLineParser &parser);

// For one order: refuses a second value of an option as the parser does
// for options that are not repeatable. -1 to go on, else the exit code.
int refuseRepeated(const QCommandLineParser &parser);

struct Request {
    bool waiting = false;
    QList<OrderKey> orders; // without --waiting
    OrderSearchRequest search;     // with --waiting
    QList<NumberAccess::Claim> claims; // with --waiting: the numbers, before their passwords are checked
    bool skipped = false;              // a number was left out for its password
};

// Reads and checks the options before anything connects: -1 to go on,
// else the exit code (2, with a message).
int read(const QCommandLineParser &parser, bool withShopCodes, Request &request);

// The orders to work on: those given, or every waiting order found now on
// the numbers whose password matches their account (the others named in a
// message, and `skipped` set).
QList<OrderKey> orders(DbConnection &db, Request &request);

// One line per order (order, fax, outcome, detail); 0 when every order
// succeeded, 1 when any failed or ended unknown, else 2 when a number was
// skipped for its password.
int report(const QList<OrderBatch::Result> &results, const Request &request);

} // namespace BatchOptions
