#include "SheetSections.h"

#include "OrderGroupsQuery.h"
#include "OrderLinesQuery.h"
#include "db/DbConnection.h"

namespace SheetSections {

namespace {

OrderListRow groupHeader(const OrderListRow &order, const Query &groups)
{
    OrderListRow header = order;
    header.jkcode = groups.field(QStringLiteral("jkcode"));
    header.jkfcode = groups.field(QStringLiteral("jkfcode"));
    header.mname = groups.field(QStringLiteral("mname"));
    header.maddr = groups.field(QStringLiteral("maddr"));
    header.motel = groups.field(QStringLiteral("motel"));
    header.mofax = groups.field(QStringLiteral("mofax"));
    header.qnty = groups.field(QStringLiteral("qnty"));
    return header;
}

} // namespace

QList<OrderSheet::Section> read(DbConnection &db, const OrderListRow &order)
{
    Query &groups = db.exportHeader;
    OrderGroupsQuery::open(groups, order.jpno, order.jktel);
    QList<OrderSheet::Section> sections;
    for (; !groups.eof(); groups.next()) {
        OrderSheet::Section section{groupHeader(order, groups), {}};
        const OrderListRow &h = section.header;
        OrderLinesQuery::open(db.outputLines, {h.jpno, h.jktel, h.jkcode, h.jkfcode});
        section.lines = OrderSheet::readLines(db.outputLines);
        sections << section;
    }
    if (sections.isEmpty())
        sections << OrderSheet::Section{order, {}};
    return sections;
}

} // namespace SheetSections
