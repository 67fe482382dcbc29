#include "OrderLinesQuery.h"

#include "db/Query.h"
#include "orders/OrderDetail.h"

namespace OrderLinesQuery {

void open(Query &q, const Key &key)
{
    q.close();
    q.clear();
    q.add(QStringLiteral("select jdname,jqnty,jcname,jsucost,jbigo,jisbn,replace(jbigo,'**','') jbigo2 "));
    q.add(QStringLiteral(" from jufax "));
    q.add(QStringLiteral(" where JPNO=:JPNO and jktel=:jktel and jkcode=:jkcode and jkfcode=:jkfcode and jkcode=:jkcode"));
    if (key.jkcode == OrderDetail::specialShopCode())
        q.add(QStringLiteral(" order by jbigo,jdname"));
    else
        q.add(QStringLiteral(" order by jbigo2,jcname,jdname"));
    q.setParam(QStringLiteral("JPNO"), key.jpno);
    q.setParam(QStringLiteral("jktel"), key.jktel);
    q.setParam(QStringLiteral("jkcode"), key.jkcode);
    q.setParam(QStringLiteral("jkfcode"), key.jkfcode);
    q.open();
}

} // namespace OrderLinesQuery
