#pragma once

#include "OrderSheet.h"

class DbConnection;

// What the printed sheet of one order holds, read from the database: one
// section per shop group of the order (the groups the workbook gives a
// block each), with that group's lines.
namespace SheetSections {

// Reads the order's groups and, per group, its lines. An order without
// lines gives one section with no line. A section's header is the order's,
// with its group's shop name, address, telephone, fax and total quantity.
// Database errors propagate.
QList<OrderSheet::Section> read(DbConnection &db, const OrderListRow &order);

} // namespace SheetSections
