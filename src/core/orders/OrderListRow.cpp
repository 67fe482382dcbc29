#include "OrderListRow.h"

#include "db/Query.h"

namespace {

// One table drives names, reading and listing, so they cannot drift apart.
struct FieldSlot {
    const char *name;
    QString OrderListRow::*member;
};

constexpr FieldSlot kFields[] = {
    {"jdate", &OrderListRow::jdate},       {"jtime", &OrderListRow::jtime},
    {"jsenddate", &OrderListRow::jsenddate}, {"jsendtime", &OrderListRow::jsendtime},
    {"jkcode", &OrderListRow::jkcode},     {"jkfcode", &OrderListRow::jkfcode},
    {"jkfname", &OrderListRow::jkfname},   {"mname", &OrderListRow::mname},
    {"maddr", &OrderListRow::maddr},       {"jktel", &OrderListRow::jktel},
    {"jcname", &OrderListRow::jcname},     {"jendmsg", &OrderListRow::jendmsg},
    {"jpno", &OrderListRow::jpno},         {"jend", &OrderListRow::jend},
    {"jkddname", &OrderListRow::jkddname}, {"motel", &OrderListRow::motel},
    {"mofax", &OrderListRow::mofax},       {"jcheck", &OrderListRow::jcheck},
    {"qnty", &OrderListRow::qnty},         {"result", &OrderListRow::result},
};

} // namespace

const QStringList &OrderListRow::fieldNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const FieldSlot &f : kFields)
            list << QString::fromLatin1(f.name);
        return list;
    }();
    return names;
}

QStringList OrderListRow::values() const
{
    QStringList list;
    list.reserve(std::size(kFields));
    for (const FieldSlot &f : kFields)
        list << this->*f.member;
    return list;
}

OrderListRow OrderListRow::fromQuery(const Query &query)
{
    OrderListRow row;
    for (const FieldSlot &f : kFields)
        row.*f.member = query.field(QString::fromLatin1(f.name));
    return row;
}
