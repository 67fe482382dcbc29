#pragma once

#include "WaitingOrder.h"
#include "orders/FaxNumberCondition.h"

#include <QDate>
#include <QList>
#include <QString>

class DbConnection;
class ResultSet;
class StatementBuilder;

// The look for orders of today that wait for this client.
namespace NewOrderPoll {

// The alert's text: two lines, 54 bytes in CP949.
const QString &alertText();

struct Result {
    bool ran = false;           // false: no number to look at
    QList<WaitingOrder> orders; // the orders of today in state "6", as the statement lists them
    QString lastNumber;         // the number the condition handled last
};

// Builds and runs the poll statement.
Result run(DbConnection &db, const FaxChoice &fax, const QDate &today);
// Only builds it (for a caller that sends it with another statement);
// returns the number the condition handled last.
QString build(StatementBuilder &poll, const FaxChoice &fax, const QDate &today);
// The waiting orders the poll's rows hold.
QList<WaitingOrder> ordersIn(const ResultSet &rows);

} // namespace NewOrderPoll
