#include "ListedOrders.h"

#include "ReceiptState.h"
#include "db/Query.h"

namespace ListedOrders {

bool isWaiting(const Query &orderList, int row)
{
    const QString state = orderList.value(row, orderList.fieldIndex(QStringLiteral("jend")));
    return state.size() == 1 && state.at(0) == QChar(ReceiptState::AwaitingClient);
}

int waitingCount(const Query &orderList)
{
    int waiting = 0;
    for (int row = 0; row < orderList.recordCount(); ++row)
        if (isWaiting(orderList, row))
            ++waiting;
    return waiting;
}

} // namespace ListedOrders
