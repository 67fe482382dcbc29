#pragma once

#include "orders/OrderKey.h"
#include "xls/Sheet.h"

class DbConnection;

// The order as a worksheet laid out like the printed form: one block per
// shop-code group of the order (recipient, message, title, date and
// telephone, address and fax, total, column titles, lines, a tall spacer),
// page breaks between blocks, and the closing notice.
namespace OrderSpreadsheet {

const QString &notice();

// Reads the order's groups and, per group, its lines, writing the sheet
// block by block. Database errors propagate.
Sheet build(DbConnection &db, const OrderKey &order);

} // namespace OrderSpreadsheet
