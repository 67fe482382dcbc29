#pragma once

#include "orders/OrderKey.h"
#include "orders/OrderListRow.h"
#include "widgets/Panel.h"

#include <QList>

class DataGrid;
class OrderListModel;

// The order list: one row per order found, several rows selectable for the
// commands; the panel above the splitter. It holds the rows it shows and
// knows which are current and selected; reading them is the window's.
class OrderListView : public Panel {
    Q_OBJECT
public:
    explicit OrderListView(QWidget *parent = nullptr);

    DataGrid *grid() const { return grid_; }

    // The orders listed, in the order the search gave them.
    const QList<OrderListRow> &orders() const;
    // The current order (empty texts without one).
    OrderListRow currentOrder() const;
    // Replaces the rows: `keep` stays current while it is listed, else the
    // first row becomes current. Not a move: currentOrderChanged stays silent.
    void showOrders(const QList<OrderListRow> &rows, const OrderKey &keep);
    // Makes the order current when it is listed; false when it is not.
    bool makeCurrent(const OrderKey &order);
    // The orders selected, when the commands take them as a batch: empty
    // when no row or only the current one is selected.
    QList<OrderKey> batchSelection() const;
    // Selects the rows of these orders that are listed, when more than one
    // (the current row stays).
    void selectOrders(const QList<OrderKey> &orders);
    // Selects every waiting order listed: the current row stays when it is
    // one of them, else the first becomes current. False when none waits.
    bool selectWaitingOrders();
    // The orders a move of one row reaches next.
    QList<OrderKey> nextOrders() const;

signals:
    // The current row moved to another order (by the user or a command).
    void currentOrderChanged();

private:
    DataGrid *grid_ = nullptr;
    OrderListModel *model_ = nullptr;
    bool replacing_ = false; // the current row moves with the rows replaced
};
