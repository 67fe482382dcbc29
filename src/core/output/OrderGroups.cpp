/*
 * Reads the shop groups of one order and builds the key that narrows the order to one of them.
 */
#include "OrderGroups.h"

#include "db/DbConnection.h"
#include "db/StatementBuilder.h"

namespace OrderGroups {

QList<OrderListRow> read(DbConnection &db, const OrderKey &order)
{
    StatementBuilder q;
    // Under the group by, the other columns come from one line of each group, while qnty is the
    // group's summed quantity with thousands separators.
    q.add(QStringLiteral("select *,format(sum(jqnty),0) qnty "));
    q.add(QStringLiteral(" from jufax "));
    q.add(QStringLiteral(" left outer join jumchul on jkcode=mcode"));
    q.add(QStringLiteral(" where JPNO=:JPNO and jktel=:jktel "));
    q.add(QStringLiteral(" group by  jkcode, jkfcode"));
    q.setParam(QStringLiteral("JPNO"), order.orderNumber);
    q.setParam(QStringLiteral("jktel"), order.faxNumber);
    return OrderListRow::fromResult(db.select(q.statement()));
}

OrderKey keyOf(const OrderKey &order, const OrderListRow &group)
{
    // Keeps the order's number and fax and adds the group's shop and recipient codes.
    return {order.orderNumber, order.faxNumber, ShopGroup{group.shopCode, group.recipientCode}};
}

} // namespace OrderGroups
