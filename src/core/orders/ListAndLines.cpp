/*
 * Runs the search, then reads the lines of one listed order; a failure to read the lines is stored
 * in the answer, not thrown, so the list still arrives.
 */
#include "ListAndLines.h"

#include "ListedOrders.h"
#include "OrderLines.h"

ListAndLines ListAndLines::read(DbConnection &db, const OrderSearchRequest &request, const OrderKey &keep)
{
    ListAndLines answer;
    answer.list = OrderSearch::run(db, request);
    const QList<OrderListRow> &rows = answer.list.rows;
    if (rows.isEmpty())
        return answer;
    const int row = ListedOrders::indexOf(rows, keep);
    // A kept order that is not listed (-1) falls back to the first row.
    answer.shown = rows.at(row > 0 ? row : 0).key();
    try {
        answer.lines = OrderLines::read(db, answer.shown);
    } catch (...) {
        answer.linesFailure = std::current_exception();
    }
    return answer;
}
