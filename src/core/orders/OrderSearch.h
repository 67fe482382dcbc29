#pragma once

#include "FaxNumberCondition.h"

#include <QDate>
#include <QString>

class Query;

struct OrderSearchRequest {
    QDate from;
    QDate to;
    FaxChoice fax;
    QString shopText; // as typed; trimmed here
    QString orderNumber; // digits: only the order of that number (leading zeros ignored)
    bool waitingOnly = false; // only orders with a line waiting for this client
};

enum class SearchOutcome {
    NothingToSearch, // no registered number: silently nothing
    PeriodTooLong,   // show periodTooLongMessage(); the list stays as it was
    Opened,          // the list query is open on the new statement
};

struct SearchResult {
    SearchOutcome outcome = SearchOutcome::NothingToSearch;
    QString lastNumber; // the number the condition handled last
};

namespace OrderSearch {

constexpr int kMaxDays = 10;
const QString &periodTooLongMessage();

// The state of an order, over the lines of one group: waiting for this
// client ("6") while any of its lines waits, else the lowest state code of
// its lines (so "성공" once every waiting line was taken in).
const QString &orderStateExpression();

// The refusals that come before any statement.
SearchOutcome check(const OrderSearchRequest &request);

// Replaces the list query's statement (closing it first); returns the last number handled.
QString buildStatement(Query &orderList, const OrderSearchRequest &request);

// The shop-name line of the statement, with the pattern bound as :SHOP.
const QString &shopCondition();

// The order-number line, with the number bound as :JPNO.
const QString &orderNumberCondition();

// The text of the window's shop box read as an order number: trimmed, when
// it is ASCII digits only (no shop name is); empty otherwise.
QString orderNumberIn(const QString &shopBoxText);

// Opens the list row of one order (one order number on one fax number),
// whatever its date; false when there is none.
bool openOrder(Query &orderList, const QString &faxNumber, const QString &jpno);
// Its statement only, for a caller that sends it together with another.
void buildOrder(Query &orderList, const QString &faxNumber, const QString &jpno);

// The whole search: check, build, open. Database errors propagate with the list closed.
SearchResult run(Query &orderList, const OrderSearchRequest &request);

} // namespace OrderSearch
