/*
 * Tracks which orders, each a fax number with an order number, wait to be received, and which of
 * them were already announced. Polls and order-list refreshes update these two lists. The text
 * methods build the popup, summary, notification and exit texts from the waiting list, grouping it
 * per fax number through perNumber.
 */
#include "AlertState.h"

#include "NewOrderPoll.h"
#include "orders/ReceiptState.h"
#include "text/TextHelpers.h"

#include <algorithm>

namespace {

// The popup is 200 pixels wide: the numbers beyond these are counted, not named.
constexpr int kNumbersInPopup = 2;
constexpr int kOrdersInNotification = 3;

} // namespace

// Only orders not announced before count as fresh, each once. If A and B were announced and the
// poll finds B and C, only C is returned, and the announced list becomes B and C.
QList<WaitingOrder> AlertState::pollFound(const QList<WaitingOrder> &waiting)
{
    QList<WaitingOrder> fresh;
    for (const WaitingOrder &order : waiting)
        if (!announced_.contains(order) && !fresh.contains(order))
            fresh << order;
    waiting_.clear();
    for (const WaitingOrder &order : waiting)
        if (!waiting_.contains(order))
            waiting_ << order;
    // An order that stopped waiting and waits again later is new again.
    announced_ = waiting_;
    return fresh;
}

// Returns whether the waiting list changed. An order added here is not marked announced, so a
// later poll that finds it still reports it as fresh. An order removed here is dropped from both
// lists.
bool AlertState::listed(const WaitingOrder &order, bool waiting)
{
    if (waiting == waiting_.contains(order))
        return false;
    if (waiting) {
        waiting_ << order;
    } else {
        waiting_.removeAll(order);
        announced_.removeAll(order);
    }
    return true;
}

bool AlertState::listRefreshed(const QList<OrderListRow> &list, const QDate &today)
{
    const QString day = dateToText(today);
    bool changed = false;
    for (const OrderListRow &row : list)
        if (row.date == day)
            changed = listed({row.faxNumber, row.orderNumber}, row.isWaiting()) || changed;
    return changed;
}

QList<std::pair<QString, int>> AlertState::perNumber() const
{
    QList<std::pair<QString, int>> out;
    for (const WaitingOrder &order : waiting_) {
        auto it = std::find_if(out.begin(), out.end(), [&](const auto &p) { return p.first == order.faxNumber; });
        if (it == out.end())
            out.append({order.faxNumber, 1});
        else
            ++it->second;
    }
    // Each fax number appears once here, so the sort orders by number.
    std::sort(out.begin(), out.end());
    return out;
}

QString AlertState::popupText() const
{
    if (waiting_.isEmpty())
        return NewOrderPoll::alertText();
    const QList<std::pair<QString, int>> numbers = perNumber();
    QStringList named;
    for (qsizetype i = 0; i < numbers.size() && i < kNumbersInPopup; ++i)
        named << numbers.at(i).first;
    QString numbersLine = named.join(QStringLiteral(", "));
    // With four numbers, two are named and the line ends with the count of the other two.
    if (numbers.size() > kNumbersInPopup)
        numbersLine += QStringLiteral(" 외 %1곳").arg(numbers.size() - kNumbersInPopup);
    return QStringLiteral("수신대기 주문 %1건").arg(count()) + QChar(13) + numbersLine + QChar(13)
           + NewOrderPoll::alertText();
}

QString AlertState::summary() const
{
    if (waiting_.isEmpty())
        return QStringLiteral("수신대기 주문 없음");
    QString text = QStringLiteral("수신대기 주문 %1건").arg(count());
    for (const auto &[number, orders] : perNumber())
        text += QStringLiteral("\n%1: %2건").arg(number).arg(orders);
    return text;
}

QString AlertState::notificationTitle(const QList<WaitingOrder> &fresh)
{
    return QStringLiteral("새 주문 %1건").arg(fresh.size());
}

QString AlertState::notificationText(const QList<WaitingOrder> &fresh) const
{
    QStringList lines;
    for (qsizetype i = 0; i < fresh.size() && i < kOrdersInNotification; ++i)
        lines << QStringLiteral("%1 주문번호 %2").arg(fresh.at(i).faxNumber, fresh.at(i).orderNumber);
    // Five fresh orders give three named lines, one line counting the other two, and then the
    // total line.
    if (fresh.size() > kOrdersInNotification)
        lines << QStringLiteral("외 %1건").arg(fresh.size() - kOrdersInNotification);
    lines << QStringLiteral("수신대기 주문 모두 %1건").arg(count());
    return lines.join(QLatin1Char('\n'));
}

QString AlertState::exitQuestion() const
{
    return QStringLiteral("수신대기 주문 %1건이 남아 있습니다. 종료할까요?").arg(count());
}
