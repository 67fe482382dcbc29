#pragma once

#include "FaxNumberCondition.h"
#include "OrderKey.h"
#include "OrderListRow.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class DbConnection;
class StatementBuilder;

struct OrderSearchRequest {
    QDate from;
    QDate to;
    FaxChoice fax;
    QString shopText;         // as typed; trimmed here
    QString orderNumber;      // digits: only the order of that number (leading zeros ignored)
    bool waitingOnly = false; // only orders with a line waiting for this client
};

enum class SearchOutcome {
    NothingToSearch, // no registered number: silently nothing
    PeriodTooLong,   // show periodTooLongMessage(); the list stays as it was
    Listed,          // the search ran: `rows` are the orders found
};

struct SearchResult {
    SearchOutcome outcome = SearchOutcome::NothingToSearch;
    QString lastNumber;       // the number the condition handled last
    QList<OrderListRow> rows; // newest first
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

// Builds the search's statement (into an empty builder); returns the last number handled.
QString buildStatement(StatementBuilder &list, const OrderSearchRequest &request);

// The shop-name line of the statement, with the pattern bound as :SHOP.
const QString &shopCondition();

// The order-number line, with the number bound as :JPNO.
const QString &orderNumberCondition();

// The text of the window's shop box read as an order number: trimmed, when
// it is ASCII digits only (no shop name is); empty otherwise.
QString orderNumberIn(const QString &shopBoxText);

// The list row of one order (one order number on one fax number), whatever
// its date; none when there is no such order.
std::optional<OrderListRow> findOrder(DbConnection &db, const OrderKey &order);
// Its statement only, for a caller that sends it together with another.
void buildOrder(StatementBuilder &list, const OrderKey &order);

// The whole search: check, build, read. Database errors propagate.
SearchResult run(DbConnection &db, const OrderSearchRequest &request);

} // namespace OrderSearch
