#pragma once

#include "WaitingOrder.h"
#include "orders/OrderListRow.h"

#include <QDate>
#include <QList>
#include <QString>
#include <utility>

// What the new-order alert announces: the orders of today that wait for this
// client, as the last poll found them and as later refreshes of the list saw
// them, and which of them are new since the last alert (only those sound it).
class AlertState {
public:
    // A poll found these orders of today waiting (all of them, as the poll
    // ordered them): they become the waiting orders. Returns those not
    // announced before; from now on every one of them counts as announced.
    QList<WaitingOrder> pollFound(const QList<WaitingOrder> &waiting);
    // A refresh of the list showed this order of today, waiting or not.
    // True when the waiting orders changed.
    bool listed(const WaitingOrder &order, bool waiting);
    // The same for every order of `today` in the listed rows.
    bool listRefreshed(const QList<OrderListRow> &orderList, const QDate &today);

    const QList<WaitingOrder> &waiting() const { return waiting_; }
    int count() const { return int(waiting_.size()); }
    bool isWaiting(const WaitingOrder &order) const { return waiting_.contains(order); }

    // The popup's text: the count, the fax numbers, what to do.
    QString popupText() const;
    // The count and the orders per fax number, in one line each (the tray's tool tip).
    QString summary() const;
    // The desktop notification of the new orders `fresh`.
    static QString notificationTitle(const QList<WaitingOrder> &fresh);
    QString notificationText(const QList<WaitingOrder> &fresh) const;
    // The question before the window closes while orders wait.
    QString exitQuestion() const;

private:
    // The fax numbers with their waiting orders, in the numbers' order.
    QList<std::pair<QString, int>> perNumber() const;

    QList<WaitingOrder> waiting_;
    QList<WaitingOrder> announced_;
};
