#pragma once

#include "OrderKey.h"
#include "OrderListRow.h"

#include <QList>

// Facts about the rows of the order list, read from each row's state code
// (never from its label, which is only for showing) and its key.
namespace ListedOrders {

// The rows (from 0) whose orders wait to be taken in by this client.
QList<int> waitingRows(const QList<OrderListRow> &rows);
int waitingCount(const QList<OrderListRow> &rows);

// The row of the order (its number and fax number, compared exactly: the
// server's collation equates different texts); -1 when it is not listed.
int indexOf(const QList<OrderListRow> &rows, const OrderKey &order);

} // namespace ListedOrders
