#pragma once

#include "RowValuesModel.h"
#include "orders/OrderListRow.h"

// The orders found, as a table: one column per field of the listing, the
// state label last; waiting orders emphasised (GridModel::EmphasisRole).
class OrderListModel : public RowValuesModel<OrderListRow> {
public:
    using RowValuesModel::RowValuesModel;

protected:
    QVariant rowData(const OrderListRow &order, int role) const override
    {
        return role == GridModel::EmphasisRole ? QVariant(order.isWaiting()) : QVariant();
    }
};
