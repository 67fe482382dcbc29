/*
 * Scans the list's rows in order, asking each row whether it waits and matching rows to an order
 * key by number and fax number.
 */
#include "ListedOrders.h"

#include <algorithm>

namespace ListedOrders {

QList<int> waitingRows(const QList<OrderListRow> &rows)
{
    QList<int> waiting;
    for (qsizetype row = 0; row < rows.size(); ++row)
        if (rows.at(row).isWaiting())
            waiting << int(row);
    return waiting;
}

int waitingCount(const QList<OrderListRow> &rows)
{
    return int(std::count_if(rows.begin(), rows.end(), [](const OrderListRow &r) { return r.isWaiting(); }));
}

int indexOf(const QList<OrderListRow> &rows, const OrderKey &order)
{
    // An empty key matches nothing, not even a row whose number and fax number are both empty.
    if (order.isEmpty())
        return -1;
    for (qsizetype row = 0; row < rows.size(); ++row)
        if (rows.at(row).orderNumber == order.orderNumber && rows.at(row).faxNumber == order.faxNumber)
            return int(row);
    return -1;
}

} // namespace ListedOrders
