#pragma once

#include <QString>

class Query;

// The lines of one order, for the detail view: every line, group by group.
namespace OrderDetail {

// One order: an order number on one receiving fax number.
struct OrderKey {
    QString jpno;
    QString jktel;
};

// The key of the current row of an open order list (empty texts without one).
OrderKey currentKey(const Query &orderList);

// The key of a given row of an open order list (counting from 0).
OrderKey keyAt(const Query &orderList, int row);

// Replaces the detail query's statement (without opening it).
void build(Query &orderLines, const OrderKey &key);
// Replaces the detail query's statement and opens it.
void open(Query &orderLines, const OrderKey &key);

} // namespace OrderDetail
