/*
 * Gives an order-list row its listing form. One table of nineteen field names bound to members
 * drives the names, the values and the reading of result rows, and the state label follows them as
 * a twentieth column, so fieldNames(), values() and value() share one column order.
 */
#include "OrderListRow.h"

#include "FieldTable.h"
#include "ReceiptState.h"

namespace {

// The pair order is the column order, indices 0 to 18, and kStateLabelColumn must stay equal to
// this count.
const FieldTable<OrderListRow, 19> kFields{{{
    {OrderFields::date, &OrderListRow::date},
    {OrderFields::time, &OrderListRow::time},
    {OrderFields::sentDate, &OrderListRow::sentDate},
    {OrderFields::sentTime, &OrderListRow::sentTime},
    {OrderFields::shopCode, &OrderListRow::shopCode},
    {OrderFields::recipientCode, &OrderListRow::recipientCode},
    {OrderFields::recipientName, &OrderListRow::recipientName},
    {OrderFields::shopName, &OrderListRow::shopName},
    {OrderFields::shopAddress, &OrderListRow::shopAddress},
    {OrderFields::faxNumber, &OrderListRow::faxNumber},
    {OrderFields::publisher, &OrderListRow::publisher},
    {OrderFields::stateMessage, &OrderListRow::stateMessage},
    {OrderFields::orderNumber, &OrderListRow::orderNumber},
    {OrderFields::state, &OrderListRow::state},
    {OrderFields::message, &OrderListRow::message},
    {OrderFields::shopTel, &OrderListRow::shopTel},
    {OrderFields::shopFax, &OrderListRow::shopFax},
    {OrderFields::checked, &OrderListRow::checked},
    {OrderFields::totalQuantity, &OrderListRow::quantity},
}}};

// The listing's last column: the state's label, after the fields.
constexpr qsizetype kStateLabelColumn = 19;

} // namespace

bool OrderListRow::isWaiting() const
{
    // Only a single-character code equal to AwaitingClient counts, so an empty or longer state is
    // not waiting.
    return state.size() == 1 && state.at(0) == QChar(ReceiptState::AwaitingClient);
}

QString OrderListRow::stateLabel() const
{
    return ReceiptState::label(state);
}

const QStringList &OrderListRow::fieldNames()
{
    // Built once, on the first call.
    static const QStringList names = kFields.names() << QString(OrderFields::stateLabel);
    return names;
}

QStringList OrderListRow::values() const
{
    return kFields.values(*this) << stateLabel();
}

QString OrderListRow::value(qsizetype field) const
{
    // Index 19 gives the label; every other index goes to the table.
    return field == kStateLabelColumn ? stateLabel() : kFields.value(*this, field);
}

QList<OrderListRow> OrderListRow::fromResult(const ResultSet &rows)
{
    return kFields.read(rows);
}
