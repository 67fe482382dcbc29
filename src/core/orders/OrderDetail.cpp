#include "OrderDetail.h"

#include "db/Query.h"

namespace OrderDetail {

const QString &specialShopCode()
{
    static const QString code = QStringLiteral("00618");
    return code;
}

OrderKey currentKey(const Query &orderList)
{
    return {orderList.field(QStringLiteral("jpno")), orderList.field(QStringLiteral("jktel")),
            orderList.field(QStringLiteral("jkcode"))};
}

OrderKey keyAt(const Query &qrylist, int row)
{
    return {qrylist.value(row, qrylist.fieldIndex(QStringLiteral("jpno"))),
            qrylist.value(row, qrylist.fieldIndex(QStringLiteral("jktel"))),
            qrylist.value(row, qrylist.fieldIndex(QStringLiteral("jkcode")))};
}

void build(Query &q, const OrderKey &key)
{
    q.close();
    q.clear();
    q.add(QStringLiteral("select mname,jdname,jqnty,jcname,jsucost,jbigo,jkfname,jkcode,jisbn ,replace(jbigo,'**','') jbigo2 "));
    q.add(QStringLiteral(" from jufax "));
    q.add(QStringLiteral(" left outer join jumchul on jkcode=mcode "));
    q.add(QStringLiteral(" where 1=1 "));
    q.add(QStringLiteral(" and JPNO=:JPNO and jktel=:jktel and jkcode=:jkcode "));
    // Exact comparison here, not the database's collation.
    if (key.jkcode == specialShopCode())
        q.add(QStringLiteral(" order by jbigo,jdname"));
    else
        q.add(QStringLiteral(" order by jbigo2,jcname,jdname"));
    q.setParam(QStringLiteral("JPNO"), key.jpno);
    q.setParam(QStringLiteral("jktel"), key.jktel);
    q.setParam(QStringLiteral("jkcode"), key.jkcode);
}

void open(Query &q, const OrderKey &key)
{
    build(q, key);
    // Moving back to an order shown since the last refresh costs no trip:
    // the rows are the ones the same statement returned then.
    q.openKept();
}

} // namespace OrderDetail
