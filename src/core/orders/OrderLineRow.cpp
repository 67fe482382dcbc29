/*
 * One table of ten slots fixes the field names, the order of a line's values and the reading of a
 * result, all through the same member pointers.
 */
#include "OrderLineRow.h"

#include "FieldTable.h"

namespace {

// The slot order is the index order of value(): 0 is barcode and 9 is recipientCode. A result is
// read by name, so the statement's column order does not matter.
const FieldTable<OrderLineRow, 10> kFields{{{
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
}}};

} // namespace

const QStringList &OrderLineRow::fieldNames()
{
    static const QStringList names = kFields.names();
    return names;
}

QStringList OrderLineRow::values() const
{
    return kFields.values(*this);
}

QString OrderLineRow::value(qsizetype field) const
{
    return kFields.value(*this, field);
}

QList<OrderLineRow> OrderLineRow::fromResult(const ResultSet &rows)
{
    return kFields.read(rows);
}
