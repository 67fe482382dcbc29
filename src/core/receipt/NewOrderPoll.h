#pragma once

#include "WaitingOrder.h"
#include "orders/FaxNumberCondition.h"

#include <QDate>
#include <QList>
#include <QString>

class Query;
class StatementBuilder;

// The look for orders of today that wait for this client.
namespace NewOrderPoll {

// The alert's text: two lines, 54 bytes in CP949.
const QString &alertText();

struct Result {
    bool ran = false;      // false: no number to look at
    int waitingOrders = 0; // orders of today in state "6"
    QList<WaitingOrder> orders; // those orders, as the statement lists them
    QString lastNumber;    // the number the condition handled last
};

// Builds and opens the poll statement on the given query.
Result run(Query &waitingOrders, const FaxChoice &fax, const QDate &today);
// Only builds it (for a caller that opens it with another statement);
// returns the number the condition handled last.
QString build(StatementBuilder &waitingOrders, const FaxChoice &fax, const QDate &today);

} // namespace NewOrderPoll
