#include "NewOrderPoll.h"

#include "db/Query.h"
#include "db/StatementBuilder.h"
#include "orders/ReceiptState.h"
#include "text/TextHelpers.h"

namespace NewOrderPoll {

const QString &alertText()
{
    static const QString text = QStringLiteral("수신대기 중인 목록 선택후 ") + QChar(13)
                                + QStringLiteral("수신확인 버튼을 눌러주세요 ");
    return text;
}

QString build(StatementBuilder &q, const FaxChoice &fax, const QDate &today)
{
    q.clear();
    q.add(QStringLiteral("select jpno, jktel"));
    q.add(QStringLiteral("  from jufax    "));
    q.add(QStringLiteral(" left outer join jumchul on jkcode=mcode "));
    q.add(QStringLiteral(" where jdate = '") + dateToText(today) + QStringLiteral("' "));
    q.add(QStringLiteral("   and jend =  '%1' ").arg(QChar(ReceiptState::AwaitingClient)));
    const QString last = addFaxNumberCondition(q, fax);
    q.add(QStringLiteral(" group by jpno, jktel"));
    q.add(QStringLiteral(" order by jdate desc"));
    return last;
}

Result run(Query &q, const FaxChoice &fax, const QDate &today)
{
    Result result;
    if (fax.items.size() < 2)
        return result;
    q.close();
    result.lastNumber = build(q, fax, today);
    q.open();
    result.ran = true;
    result.waitingOrders = q.recordCount();
    const int jktel = q.fieldIndex(QStringLiteral("jktel"));
    const int jpno = q.fieldIndex(QStringLiteral("jpno"));
    for (int row = 0; row < q.recordCount(); ++row)
        result.orders << WaitingOrder{q.value(row, jktel), q.value(row, jpno)};
    return result;
}

} // namespace NewOrderPoll
