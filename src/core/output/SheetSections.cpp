/*
 * Reads an order's sheet sections: one per shop group, each with a header built from the order
 * plus that group's shop fields and quantity, and with the group's lines read by the group key. An
 * order with no groups still gives one section that carries the order's own header.
 */
#include "SheetSections.h"

#include "OrderGroups.h"
#include "orders/OrderLines.h"

namespace SheetSections {

namespace {

OrderListRow groupHeader(const OrderListRow &order, const OrderListRow &group)
{
    // Starts from the whole order, so date, message and recipient fields come from it unchanged.
    OrderListRow header = order;
    header.shopCode = group.shopCode;
    header.recipientCode = group.recipientCode;
    header.shopName = group.shopName;
    header.shopAddress = group.shopAddress;
    header.shopTel = group.shopTel;
    header.shopFax = group.shopFax;
    header.quantity = group.quantity;
    return header;
}

} // namespace

QList<OrderSheet::Section> read(DbConnection &db, const OrderListRow &order)
{
    QList<OrderSheet::Section> sections;
    for (const OrderListRow &group : OrderGroups::read(db, order.key()))
        sections << OrderSheet::Section{groupHeader(order, group),
                                        OrderLines::read(db, OrderGroups::keyOf(order.key(), group))};
    if (sections.isEmpty())
        sections << OrderSheet::Section{order, {}};
    return sections;
}

} // namespace SheetSections
