#pragma once

#include "OrderBatch.h"
#include "output/ReportLayout.h"

class DbConnection;

// The printed sheets and the workbooks of many orders.
namespace BatchOutput {

// The reports one after the other: each keeps its own pages, so each starts
// on a new page with its own header and footer.
ReportLayout joined(const QList<ReportLayout> &reports);

struct Sheets {
    ReportLayout report;               // the orders found, in the given order
    QList<OrderBatch::Result> results; // Done, or Failed for an order not found
};

// Lays out each order's sheet as it is printed alone (the shop code of the
// keys is not needed).
Sheets orderSheets(DbConnection &db, const QList<OrderKey> &orders);

// Where an order's workbook goes: "<fax number>.xls" in the folder as for
// one order, or "<fax number>_<order number>.xls" when the batch holds
// several orders of that fax number, so none overwrites another. Throws
// OutputRefused for a number that cannot name a file.
QString workbookPath(const QString &folder, const OrderKey &order, bool severalOfItsNumber);

// Writes one workbook per order into the folder (each whole or not at all);
// the detail of a Done result is the file written.
QList<OrderBatch::Result> exportWorkbooks(DbConnection &db, const QList<OrderKey> &orders, const QString &folder);

} // namespace BatchOutput
