#include "ReceiptConfirmation.h"

#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/StatementBuilder.h"
#include "orders/OrderFields.h"
#include "orders/OrderSearch.h"
#include "orders/ReceiptState.h"

namespace ReceiptConfirmation {

const QString &confirmedMessage()
{
    static const QString m = QStringLiteral("전용확인");
    return m;
}

namespace {

// The shop code a confirmation must find among the order's lines; empty: not checked.
QString shopCodeOf(const OrderKey &key)
{
    return key.group ? key.group->shopCode : QString();
}

} // namespace

quint64 confirm(DbConnection &db, const OrderKey &key, const QTime &now)
{
    StatementBuilder q;
    const QString time = now.toString(QStringLiteral("HH:mm"));
    q.add(QStringLiteral("update  jufax set jend='%1', jsendtime='").arg(QChar(ReceiptState::Delivered)) + time
          + QStringLiteral("' , jendmsg='") + confirmedMessage() + QStringLiteral("' "));
    // Every waiting line of the order, whatever its shop group, in one
    // statement. The key travels as parameters; the state test keeps a
    // second confirmation from changing anything.
    q.add(QStringLiteral(" where jktel  =  :FAX "));
    q.add(QStringLiteral("   and jpno   =  :ORDER_NUMBER "));
    q.add(QStringLiteral("   and jend   =  '%1' ").arg(QChar(ReceiptState::AwaitingClient)));
    if (const QString shopCode = shopCodeOf(key); !shopCode.isEmpty()) {
        // Nothing changes unless the shop code is one of the order's,
        // compared byte for byte (the column's collation equates different
        // codes). Read through a derived table, which the server materialises
        // before the update touches the table.
        q.add(QStringLiteral(
            "   and exists (select 1 from (select distinct cast(jkcode as binary) code from jufax"
            " where jktel = :FAX and jpno = :ORDER_NUMBER) codes where codes.code = cast(:SHOP as binary)) "));
        q.setParam(QStringLiteral("SHOP"), shopCode);
    }
    q.setParam(QStringLiteral("FAX"), key.faxNumber);
    q.setParam(QStringLiteral("ORDER_NUMBER"), key.orderNumber);
    try {
        return db.execute(q.statement());
    } catch (const DbError &error) {
        if (error.outcomeUnknown())
            throw DbError(outcomeUnknownMessage(), error.code(), DbError::Kind::OutcomeUnknown);
        if (error.lockWaitTimedOut())
            throw DbError(lockedMessage(), error.code());
        throw;
    }
}

OrderFound lookUp(DbConnection &db, const OrderKey &key)
{
    StatementBuilder q;
    q.add(QStringLiteral("select count(*) line_count, %1 jend,").arg(OrderSearch::orderStateExpression()));
    q.add(QStringLiteral("       max(cast(jkcode as binary) = cast(:SHOP as binary)) shop "));
    q.add(QStringLiteral("  from jufax "));
    q.add(QStringLiteral(" where jktel = :FAX and jpno = :ORDER_NUMBER "));
    const QString shopCode = shopCodeOf(key);
    q.setParam(QStringLiteral("SHOP"), shopCode);
    q.setParam(QStringLiteral("FAX"), key.faxNumber);
    q.setParam(QStringLiteral("ORDER_NUMBER"), key.orderNumber);
    const ResultSet rows = db.select(q.statement());
    OrderFound found;
    found.exists = rows.text(0, rows.indexOf(QStringLiteral("line_count"))).toInt() > 0;
    found.state = rows.text(0, rows.indexOf(OrderFields::state));
    found.hasShopCode = shopCode.isEmpty() || rows.text(0, rows.indexOf(QStringLiteral("shop"))) == QLatin1String("1");
    return found;
}

const QString &outcomeUnknownMessage()
{
    static const QString m =
        QStringLiteral("수신확인이 적용되었는지 알 수 없습니다: 문장을 보낸 뒤 서버와의 연결이 끊겼습니다. "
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
