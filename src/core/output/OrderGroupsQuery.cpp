/*
 * Reopens a caller's Query on the shop groups of one order, with the statement OrderGroups::read
 * uses, and leaves it open for reading.
 */
#include "OrderGroupsQuery.h"

#include "db/Query.h"

namespace OrderGroupsQuery {

void open(Query &exportHeader, const QString &jpno, const QString &jktel)
{
    // Closed and cleared first so the statement below does not follow an earlier one.
    exportHeader.close();
    exportHeader.clear();
    exportHeader.add(QStringLiteral("select *,format(sum(jqnty),0) qnty "));
    exportHeader.add(QStringLiteral(" from jufax "));
    exportHeader.add(QStringLiteral(" left outer join jumchul on jkcode=mcode"));
    exportHeader.add(QStringLiteral(" where JPNO=:JPNO and jktel=:jktel "));
    exportHeader.add(QStringLiteral(" group by  jkcode, jkfcode"));
    exportHeader.setParam(QStringLiteral("JPNO"), jpno);
    exportHeader.setParam(QStringLiteral("jktel"), jktel);
    exportHeader.open();
}

} // namespace OrderGroupsQuery
