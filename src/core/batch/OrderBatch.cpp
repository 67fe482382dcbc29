/*
 * Confirms receipt for a batch of orders one at a time and turns each attempt into a Result.
 * confirmOne sends the confirmation; when it reports zero changed lines, unchanged looks the order
 * up again to choose between Failed and AlreadyDone. Database errors are split into Unknown or
 * Failed according to the error, and confirm only loops, calling the optional hook before each
 * order.
 */
#include "OrderBatch.h"

#include "AppError.h"
#include "db/DbConnection.h"
#include "db/DbError.h"
#include "orders/ReceiptState.h"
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
    // Reached only for a value outside the enumerators, and then gives an empty string.
    return {};
}

bool succeeded(const QList<Result> &results)
{
    for (const Result &r : results)
        if (r.outcome == Outcome::Failed || r.outcome == Outcome::Unknown)
            return false;
    return true;
}

QList<OrderListRow> waitingOrders(DbConnection &db, OrderSearchRequest request)
{
    // The request is taken by value and forced to waiting-only, whatever the caller set.
    request.waitingOnly = true;
    const SearchResult found = OrderSearch::run(db, request);
    // Only PeriodTooLong becomes an exception; every other outcome returns the rows as found.
    if (found.outcome == SearchOutcome::PeriodTooLong)
        throw AppError(OrderSearch::periodTooLongMessage());
    return found.rows;
}

QString missingOrderMessage(const OrderKey &order)
{
    return QStringLiteral("%1 번호로 받은 주문 %2 이(가) 없습니다.")
        .arg(shownInMessage(order.faxNumber), shownInMessage(order.orderNumber));
}

// After an update that changed nothing: why.
static Result unchanged(DbConnection &db, const OrderKey &key)
{
    const ReceiptConfirmation::OrderFound found = ReceiptConfirmation::lookUp(db, key);
    if (!found.exists)
        return {key, Outcome::Failed, missingOrderMessage(key)};
    // A key without a group puts an empty shop code into the message.
    if (!found.hasShopCode)
        return {key, Outcome::Failed,
                QStringLiteral("주문 %1 에는 거래처 코드 %2 의 줄이 없습니다. 바뀐 것은 없습니다.")
                    .arg(shownInMessage(key.orderNumber), shownInMessage(key.group ? key.group->shopCode : QString()))};
    // Lines that came in after the update: never reported as done.
    if (found.state == QChar(ReceiptState::AwaitingClient))
        return {key, Outcome::Failed,
                QStringLiteral("주문 %1 에 아직 수신대기인 줄이 있습니다. 다시 수신확인하세요.")
                    .arg(shownInMessage(key.orderNumber))};
    return {key, Outcome::AlreadyDone, ReceiptState::label(found.state)};
}

Result confirmOne(DbConnection &db, const OrderKey &key, const QTime &now)
{
    try {
        const quint64 changed = ReceiptConfirmation::confirm(db, key, now);
        // The number of changed lines becomes the detail, e.g. "3".
        return changed > 0 ? Result{key, Outcome::Changed, QString::number(changed)} : unchanged(db, key);
    } catch (const DbError &error) {
        return {key, error.outcomeUnknown() ? Outcome::Unknown : Outcome::Failed, error.message()};
    } catch (const AppError &error) {
        return {key, Outcome::Failed, error.message()};
    }
}

QList<Result> confirm(DbConnection &db, const QList<OrderKey> &orders, const QTime &now, const BeforeEach &beforeEach)
{
    QList<Result> results;
    results.reserve(orders.size());
    for (qsizetype i = 0; i < orders.size(); ++i) {
        // The hook gets the index before that order is confirmed; an empty function is skipped.
        if (beforeEach)
            beforeEach(i);
        results << confirmOne(db, orders.at(i), now);
    }
    return results;
}

} // namespace OrderBatch
