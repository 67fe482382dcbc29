#pragma once

#include <QString>

class Query;

// The lines of one order, for the detail view.
namespace OrderDetail {

// The shop whose lines keep their remarks as stored, "**" marks included.
const QString &specialShopCode(); // "00618"

struct OrderKey {
    QString jpno;
    QString jktel;
    QString jkcode;
};

// The key of the current row of an open order list (empty texts without one).
OrderKey currentKey(const Query &orderList);

// The key of a given row of an open order list (counting from 0).
OrderKey keyAt(const Query &qrylist, int row);

// Replaces the detail query's statement (without opening it).
void build(Query &qrydetail, const OrderKey &key);
// Replaces the detail query's statement and opens it.
void open(Query &orderLines, const OrderKey &key);

} // namespace OrderDetail
