#include "OrderBatch.h"

#include "AppError.h"
#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "text/MessageText.h"

namespace OrderBatch {

QString outcomeName(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Done: return QStringLiteral("done");
    case Outcome::Changed: return QStringLiteral("changed");
    case Outcome::AlreadyDone: return QStringLiteral("already-done");
    case Outcome::Failed: return QStringLiteral("failed");
    case Outcome::Unknown: return QStringLiteral("unknown");
    }
    return {};
}

bool succeeded(const QList<Result> &results)
{
    for (const Result &r : results)
        if (r.outcome == Outcome::Failed || r.outcome == Outcome::Unknown)
            return false;
    return true;
}

QList<OrderListRow> waitingOrders(Query &orderList, OrderSearchRequest request)
{
    request.waitingOnly = true;
    const SearchResult found = OrderSearch::run(orderList, request);
    if (found.outcome == SearchOutcome::PeriodTooLong)
        throw AppError(OrderSearch::periodTooLongMessage());
    QList<OrderListRow> rows;
    if (found.outcome != SearchOutcome::Opened)
        return rows;
    for (orderList.first(); !orderList.eof(); orderList.next())
        rows << OrderListRow::fromQuery(orderList);
    return rows;
}

Key keyOf(const OrderListRow &order)
{
    return {order.jktel, order.jkcode, order.jpno};
}

QString missingOrderMessage(const Key &order)
{
    return QStringLiteral("%1 번호로 받은 주문 %2 이(가) 없습니다.").arg(shownInMessage(order.jktel), shownInMessage(order.jpno));
}

// After an update that changed nothing: why.
static Result unchanged(DbConnection &db, const Key &key)
{
    if (!OrderSearch::openOrder(db.orderList, key.jktel, key.jpno))
        return {key, Outcome::Failed, missingOrderMessage(key)};
    const OrderListRow row = OrderListRow::fromQuery(db.orderList);
    if (row.jkcode != key.jkcode)
        return {key, Outcome::Failed,
                QStringLiteral("주문 %1 의 거래처 코드는 %2 이(가) 아닙니다.").arg(shownInMessage(key.jpno), shownInMessage(key.jkcode))};
    return {key, Outcome::AlreadyDone, row.result};
}

QList<Result> confirm(DbConnection &db, const QList<Key> &orders, const QTime &now, const BeforeEach &beforeEach)
{
    QList<Result> results;
    results.reserve(orders.size());
    for (qsizetype i = 0; i < orders.size(); ++i) {
        const Key &key = orders.at(i);
        if (beforeEach)
            beforeEach(i);
        try {
            const quint64 changed = ReceiptConfirmation::confirm(db.accounts, key, now);
            results << (changed > 0 ? Result{key, Outcome::Changed, QString::number(changed)} : unchanged(db, key));
        } catch (const DbError &error) {
            results << Result{key, error.outcomeUnknown() ? Outcome::Unknown : Outcome::Failed, error.message()};
        } catch (const AppError &error) {
            results << Result{key, Outcome::Failed, error.message()};
        }
    }
    return results;
}

} // namespace OrderBatch
