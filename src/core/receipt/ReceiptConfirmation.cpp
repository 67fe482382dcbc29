#include "ReceiptConfirmation.h"

#include "db/Query.h"
#include "orders/ReceiptState.h"

namespace ReceiptConfirmation {

const QString &confirmedMessage()
{
    static const QString m = QStringLiteral("전용확인");
    return m;
}

OrderKey currentKey(const Query &orderList)
{
    return {orderList.field(QStringLiteral("jktel")), orderList.field(QStringLiteral("jkcode")),
            orderList.field(QStringLiteral("jpno"))};
}

quint64 confirm(Query &q, const OrderKey &key, const QTime &now)
{
    q.close();
    q.clear();
    const QString time = now.toString(QStringLiteral("HH:mm"));
    q.add(QStringLiteral("update  tavdb.jufax set jend='%1', jsendtime='").arg(QChar(ReceiptState::Delivered)) + time + QStringLiteral("' , jendmsg='")
          + confirmedMessage() + QStringLiteral("' "));
    // The order's key travels as parameters; the state test keeps a second
    // confirmation from changing anything.
    q.add(QStringLiteral(" where jktel  =  :JKTEL "));
    q.add(QStringLiteral("   and jkcode =  :JKCODE "));
    q.add(QStringLiteral("   and jpno   =  :JPNO "));
    q.add(QStringLiteral("   and jend   =  '%1' ").arg(QChar(ReceiptState::AwaitingClient)));
    q.setParam(QStringLiteral("JKTEL"), key.jktel);
    q.setParam(QStringLiteral("JKCODE"), key.jkcode);
    q.setParam(QStringLiteral("JPNO"), key.jpno);
    return q.execute();
}

} // namespace ReceiptConfirmation
