#pragma once

#include <QString>

class Query;

// The shop groups of one order (order number and fax number): one row per
// (`jkcode`, `jkfcode`) with the shop's name, address, telephone and fax and
// the group's total quantity `qnty` ("1,234"). The printed sheet and the
// spreadsheet export give each row a section of its own.
namespace OrderGroupsQuery {

void open(Query &exportHeader, const QString &jpno, const QString &jktel);

} // namespace OrderGroupsQuery
