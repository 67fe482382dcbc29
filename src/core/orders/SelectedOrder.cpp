/*
 * Remembers the current order-list row by its jpno and jktel, and after the list is reopened scans
 * its rows for one matching both to make current again.
 */
#include "SelectedOrder.h"

#include "db/Query.h"

SelectedOrder SelectedOrder::current(const Query &orderList)
{
    return {orderList.field(QStringLiteral("jpno")), orderList.field(QStringLiteral("jktel"))};
}

bool SelectedOrder::restoreIn(Query &orderList) const
{
    const int jpnoColumn = orderList.fieldIndex(QStringLiteral("jpno"));
    const int jktelColumn = orderList.fieldIndex(QStringLiteral("jktel"));
    // An empty selection or a missing column skips the scan.
    if (!isEmpty() && jpnoColumn >= 0 && jktelColumn >= 0) {
        for (int row = 0; row < orderList.recordCount(); ++row) {
            if (orderList.value(row, jpnoColumn) == jpno && orderList.value(row, jktelColumn) == jktel) {
                // Record numbers count from 1, so row 0 is record 1.
                orderList.setRecNo(row + 1);
                return true;
            }
        }
    }
    // Falls back to the first row; an empty list is left alone.
    if (orderList.recordCount() > 0)
        orderList.first();
    return false;
}
