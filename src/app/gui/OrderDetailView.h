#pragma once

#include "orders/OrderLineRow.h"
#include "widgets/Panel.h"

#include <QList>

class DataGrid;
class OrderLinesModel;

// The order detail: the lines of the current order, sortable by a click on
// a title; the panel below the splitter.
class OrderDetailView : public Panel {
    Q_OBJECT
public:
    // The lines' shop column, shown only for an order of several shop groups.
    static constexpr int kShopColumn = 7;

    explicit OrderDetailView(QWidget *parent = nullptr);

    DataGrid *grid() const { return grid_; }

    // Shows these lines (of one order, each group's together), the shop
    // column only for several groups.
    void showLines(const QList<OrderLineRow> &lines);
    const QList<OrderLineRow> &lines() const;
    // The columns' widths and order as a user left them.
    void restoreColumns(const QByteArray &state);

private:
    void showShopColumnForSeveralGroups();

    DataGrid *grid_ = nullptr;
    OrderLinesModel *model_ = nullptr;
};
