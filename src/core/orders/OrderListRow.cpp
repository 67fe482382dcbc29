#include "OrderListRow.h"

#include "OrderFields.h"
#include "ReceiptState.h"
#include "db/ResultSet.h"

namespace {

// One table drives names, reading and listing, so they cannot drift apart.
struct FieldSlot {
    OrderFields::Name name;
    QString OrderListRow::*member;
};

const FieldSlot kFields[] = {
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
};

} // namespace

bool OrderListRow::isWaiting() const
{
    return state.size() == 1 && state.at(0) == QChar(ReceiptState::AwaitingClient);
}

QString OrderListRow::stateLabel() const
{
    return ReceiptState::label(state);
}

const QStringList &OrderListRow::fieldNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const FieldSlot &f : kFields)
            list << QString(f.name);
        list << QString(OrderFields::stateLabel);
        return list;
    }();
    return names;
}

QStringList OrderListRow::values() const
{
    QStringList list;
    list.reserve(qsizetype(std::size(kFields)) + 1);
    for (const FieldSlot &f : kFields)
        list << this->*f.member;
    list << stateLabel();
    return list;
}

QString OrderListRow::value(qsizetype field) const
{
    if (field >= 0 && field < qsizetype(std::size(kFields)))
        return this->*kFields[field].member;
    if (field == qsizetype(std::size(kFields)))
        return stateLabel();
    return {};
}

QList<OrderListRow> OrderListRow::fromResult(const ResultSet &rows)
{
    int columns[std::size(kFields)];
    for (size_t i = 0; i < std::size(kFields); ++i)
        columns[i] = rows.indexOf(QString(kFields[i].name));
    QList<OrderListRow> list;
    list.reserve(rows.rowCount);
    for (int row = 0; row < rows.rowCount; ++row) {
        OrderListRow value;
        for (size_t i = 0; i < std::size(kFields); ++i)
            value.*kFields[i].member = rows.text(row, columns[i]);
        list << value;
    }
    return list;
}
