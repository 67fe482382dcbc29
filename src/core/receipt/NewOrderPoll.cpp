/*
 * Builds the statement that lists today's orders still waiting for this client on the chosen fax
 * numbers, runs it, and turns its rows into fax-number and order-number pairs. run does all three
 * steps. A caller that sends the statement with another one uses build alone, then ordersIn on the
 * rows it gets back.
 */
#include "NewOrderPoll.h"

#include "db/DbConnection.h"
#include "db/StatementBuilder.h"
#include "orders/OrderFields.h"
#include "orders/ReceiptState.h"
#include "text/TextHelpers.h"

namespace NewOrderPoll {

const QString &alertText()
{
    // QChar(13), a carriage return, splits the text into its two lines.
    static const QString text =
        QStringLiteral("수신대기 중인 목록 선택후 ") + QChar(13) + QStringLiteral("수신확인 버튼을 눌러주세요 ");
    return text;
}

QString build(StatementBuilder &q, const FaxChoice &fax, const QDate &today)
{
    // Clearing first lets a caller reuse a builder, so it holds only this poll.
    q.clear();
    q.add(QStringLiteral("select jpno, jktel"));
    q.add(QStringLiteral("  from jufax    "));
    q.add(QStringLiteral(" left outer join jumchul on jkcode=mcode "));
    // jdate is compared as text in the table's dotted form, so today becomes something like
    // '2009.09.25'.
    q.add(QStringLiteral(" where jdate = '") + dateToText(today) + QStringLiteral("' "));
    q.add(QStringLiteral("   and jend =  '%1' ").arg(QChar(ReceiptState::AwaitingClient)));
    // The fax filter comes from addFaxNumberCondition, and its return value is handed back
    // unchanged as the number it handled last.
    const QString last = addFaxNumberCondition(q, fax);
    q.add(QStringLiteral(" group by jpno, jktel"));
    q.add(QStringLiteral(" order by jdate desc"));
    return last;
}

QList<WaitingOrder> ordersIn(const ResultSet &rows)
{
    // Both column indexes are looked up by name once, before the loop. Rows keep the order the
    // statement gave them.
    const int faxNumber = rows.indexOf(OrderFields::faxNumber);
    const int orderNumber = rows.indexOf(OrderFields::orderNumber);
    QList<WaitingOrder> orders;
    for (int row = 0; row < rows.rowCount; ++row)
        orders << WaitingOrder{rows.text(row, faxNumber), rows.text(row, orderNumber)};
    return orders;
}

Result run(DbConnection &db, const FaxChoice &fax, const QDate &today)
{
    Result result;
    // With fewer than two items nothing is queried: ran stays false and orders stays empty.
    if (fax.items.size() < 2)
        return result;
    StatementBuilder poll;
    result.lastNumber = build(poll, fax, today);
    result.orders = ordersIn(db.select(poll.statement()));
    result.ran = true;
    return result;
}

} // namespace NewOrderPoll
