/*
 * Opens a query on the lines of one shop group, with the statement from OrderLines::build.
 */
#include "OrderLinesQuery.h"

#include "db/Query.h"
#include "orders/OrderLines.h"

namespace OrderLinesQuery {

void open(Query &q, const Key &key)
{
    OrderLines::build(q, key.jpno, key.jktel, OrderLines::Group{key.jkcode, key.jkfcode});
    q.open();
}

} // namespace OrderLinesQuery
