#include "ReceiptConfirmation.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "orders/OrderSearch.h"
#include "orders/ReceiptState.h"

namespace ReceiptConfirmation {

const QString &confirmedMessage()
{
    static const QString m = QStringLiteral("전용확인");
    return m;
}

OrderKey currentKey(const Query &orderList)
{
    // The whole order: no shop code to check.
    return {orderList.field(QStringLiteral("jktel")), QString(), orderList.field(QStringLiteral("jpno"))};
}

quint64 confirm(Query &q, const OrderKey &key, const QTime &now)
{
    q.close();
    q.clear();
    const QString time = now.toString(QStringLiteral("HH:mm"));
    q.add(QStringLiteral("update  jufax set jend='%1', jsendtime='").arg(QChar(ReceiptState::Delivered)) + time + QStringLiteral("' , jendmsg='")
          + confirmedMessage() + QStringLiteral("' "));
    // Every waiting line of the order, whatever its shop group, in one
    // statement. The key travels as parameters; the state test keeps a
    // second confirmation from changing anything.
    q.add(QStringLiteral(" where jktel  =  :JKTEL "));
    q.add(QStringLiteral("   and jpno   =  :JPNO "));
    q.add(QStringLiteral("   and jend   =  '%1' ").arg(QChar(ReceiptState::AwaitingClient)));
    if (!key.jkcode.isEmpty()) {
        // Nothing changes unless the shop code is one of the order's,
        // compared byte for byte (the column's collation equates different
        // codes). Read through a derived table, which the server materialises
        // before the update touches the table.
        q.add(QStringLiteral("   and exists (select 1 from (select distinct cast(jkcode as binary) code from jufax"
                             " where jktel = :JKTEL and jpno = :JPNO) codes where codes.code = cast(:JKCODE as binary)) "));
        q.setParam(QStringLiteral("JKCODE"), key.jkcode);
    }
    q.setParam(QStringLiteral("JKTEL"), key.jktel);
    q.setParam(QStringLiteral("JPNO"), key.jpno);
    try {
        return q.execute();
    } catch (const DbError &error) {
        if (error.outcomeUnknown())
            throw DbError(outcomeUnknownMessage(), error.code(), DbError::Kind::OutcomeUnknown);
        if (error.lockWaitTimedOut())
            throw DbError(lockedMessage(), error.code());
        throw;
    }
}

OrderFound lookUp(Query &q, const OrderKey &key)
{
    q.close();
    q.clear();
    q.add(QStringLiteral("select count(*) line_count, %1 jend,").arg(OrderSearch::orderStateExpression()));
    q.add(QStringLiteral("       max(cast(jkcode as binary) = cast(:JKCODE as binary)) shop "));
    q.add(QStringLiteral("  from jufax "));
    q.add(QStringLiteral(" where jktel = :JKTEL and jpno = :JPNO "));
    q.setParam(QStringLiteral("JKCODE"), key.jkcode);
    q.setParam(QStringLiteral("JKTEL"), key.jktel);
    q.setParam(QStringLiteral("JPNO"), key.jpno);
    q.open();
    OrderFound found;
    found.exists = q.field(QStringLiteral("line_count")).toInt() > 0;
    found.state = q.field(QStringLiteral("jend"));
    found.hasShopCode = key.jkcode.isEmpty() || q.field(QStringLiteral("shop")) == QLatin1String("1");
    return found;
}

const QString &outcomeUnknownMessage()
{
    static const QString m = QStringLiteral(
        "수신확인이 적용되었는지 알 수 없습니다: 문장을 보낸 뒤 서버와의 연결이 끊겼습니다. "
        "이미 적용되었을 수 있습니다. 목록을 다시 조회해 확인하거나 수신확인을 다시 해도 안전합니다.");
    return m;
}

const QString &lockedMessage()
{
    static const QString m = QStringLiteral(
        "다른 작업이 이 주문을 잠그고 있어 수신확인을 하지 못했습니다(바뀐 것은 없습니다). 잠시 후 다시 하세요.");
    return m;
}

} // namespace ReceiptConfirmation
