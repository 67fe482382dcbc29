#pragma once

#include "orders/OrderKey.h"
#include "orders/OrderListRow.h"

#include <QList>

class DbConnection;

// The shop groups of one order (order number and fax number): one row per
// shop and recipient code, with the fields of one of its lines, the shop's
// name, address, telephone and fax and the group's total quantity
// ("1,234"). The printed sheet and the workbook give each a section of its
// own. Database errors propagate.
namespace OrderGroups {

QList<OrderListRow> read(DbConnection &db, const OrderKey &order);

// The order narrowed to one of its groups: the lines of that group only.
OrderKey keyOf(const OrderKey &order, const OrderListRow &group);

} // namespace OrderGroups
