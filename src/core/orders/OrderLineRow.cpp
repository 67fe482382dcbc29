#include "OrderLineRow.h"

#include "OrderFields.h"
#include "db/ResultSet.h"

namespace {

struct FieldSlot {
    OrderFields::Name name;
    QString OrderLineRow::*member;
};

const FieldSlot kFields[] = {
    {OrderFields::barcode, &OrderLineRow::barcode},
    {OrderFields::title, &OrderLineRow::title},
    {OrderFields::quantity, &OrderLineRow::quantity},
    {OrderFields::publisher, &OrderLineRow::publisher},
    {OrderFields::listPrice, &OrderLineRow::listPrice},
    {OrderFields::remarks, &OrderLineRow::remarks},
    {OrderFields::shopName, &OrderLineRow::shopName},
    {OrderFields::recipientName, &OrderLineRow::recipientName},
    {OrderFields::shopCode, &OrderLineRow::shopCode},
    {OrderFields::recipientCode, &OrderLineRow::recipientCode},
};

} // namespace

const QStringList &OrderLineRow::fieldNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const FieldSlot &f : kFields)
            list << QString(f.name);
        return list;
    }();
    return names;
}

QStringList OrderLineRow::values() const
{
    QStringList list;
    list.reserve(qsizetype(std::size(kFields)));
    for (const FieldSlot &f : kFields)
        list << this->*f.member;
    return list;
}

QString OrderLineRow::value(qsizetype field) const
{
    if (field >= 0 && field < qsizetype(std::size(kFields)))
        return this->*kFields[field].member;
    return {};
}

QList<OrderLineRow> OrderLineRow::fromResult(const ResultSet &rows)
{
    int columns[std::size(kFields)];
    for (size_t i = 0; i < std::size(kFields); ++i)
        columns[i] = rows.indexOf(QString(kFields[i].name));
    QList<OrderLineRow> list;
    list.reserve(rows.rowCount);
    for (int row = 0; row < rows.rowCount; ++row) {
        OrderLineRow line;
        for (size_t i = 0; i < std::size(kFields); ++i)
            line.*kFields[i].member = rows.text(row, columns[i]);
        list << line;
    }
    return list;
}
