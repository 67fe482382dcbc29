#pragma once

#include "xls/Sheet.h"

class DbConnection;

// The order as a worksheet laid out like the printed form: one block per
// shop-code group of the order (recipient, message, title, date and
// telephone, address and fax, total, column titles, lines, a tall spacer),
// page breaks between blocks, and the closing notice.
namespace OrderSpreadsheet {

const QString &notice();

// Runs the header query (exportHeader) and, per group, the line query (outputLines), writing
// the sheet step by step as the export always has. Database errors propagate.
Sheet build(DbConnection &db, const QString &jpno, const QString &jktel);

} // namespace OrderSpreadsheet
