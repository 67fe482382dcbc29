#pragma once

#include <QString>

class Query;

// The lines of one order for the printed sheet and the spreadsheet export:
// one order number, fax number, shop and recipient, in the order readers
// expect (the sheet and the workbook lay them out as they come).
namespace OrderLinesQuery {

struct Key {
    QString jpno;
    QString jktel;
    QString jkcode;
    QString jkfcode;
};

void open(Query &outputLines, const Key &key);

} // namespace OrderLinesQuery
