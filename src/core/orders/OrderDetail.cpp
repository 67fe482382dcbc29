#include "OrderDetail.h"

#include "OrderLines.h"
#include "db/Query.h"

namespace OrderDetail {

OrderKey currentKey(const Query &orderList)
{
    return {orderList.field(QStringLiteral("jpno")), orderList.field(QStringLiteral("jktel"))};
}

OrderKey keyAt(const Query &orderList, int row)
{
    return {orderList.value(row, orderList.fieldIndex(QStringLiteral("jpno"))),
            orderList.value(row, orderList.fieldIndex(QStringLiteral("jktel")))};
}

void build(Query &q, const OrderKey &key)
{
    OrderLines::build(q, key.jpno, key.jktel);
}

void open(Query &q, const OrderKey &key)
{
    build(q, key);
    // Moving back to an order shown since the last refresh costs no trip:
    // the rows are the ones the same statement returned then.
    q.openKept();
}

} // namespace OrderDetail
