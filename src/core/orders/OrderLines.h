#pragma once

#include "OrderKey.h"
#include "OrderLineRow.h"
#include "db/Statement.h"

#include <QList>
#include <QString>
#include <vector>

class DbConnection;
class ResultSet;

// The lines of one order (one order number on one fax number), as the detail
// view, the printed sheet and the workbook read them: one statement for all
// three, the lines of each shop group together, in the order readers expect.
namespace OrderLines {

// The shop whose lines keep their remarks as stored, "**" marks included.
const QString &specialShopCode(); // "00618"

// The statement of every line of the order, or with the key's group only
// those of that group. Throws AppError for a key CP949 cannot carry.
Statement statement(const OrderKey &key);

// Reads the lines now. Database errors propagate.
QList<OrderLineRow> read(DbConnection &db, const OrderKey &key);

// The lines of a result of `statement`, in the order of `arrange`.
QList<OrderLineRow> rowsOf(ResultSet rows);

// The order of the lines: groups by shop code, then recipient code (compared
// exactly, character by character); within a group by remarks without "**",
// then publisher/author, then title, or for shop "00618" by remarks as
// stored, then title; texts compared as Korean readers expect. Lines equal
// in all of these keep the order they were entered in.
std::vector<int> arrange(const ResultSet &rows);

// How many shop groups lines in the order of `arrange` belong to.
int groupCount(const QList<OrderLineRow> &lines);

} // namespace OrderLines
