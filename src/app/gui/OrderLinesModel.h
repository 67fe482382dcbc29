#pragma once

#include "RowValuesModel.h"
#include "orders/OrderLineRow.h"

// The lines of the order shown, as a table: one column per field of a line.
class OrderLinesModel : public RowValuesModel<OrderLineRow> {
public:
    using RowValuesModel::RowValuesModel;
};
