#include "OrderListView.h"

#include "OrderListModel.h"
#include "WindowControls.h"

#include "orders/ListedOrders.h"
#include "orders/OrderFields.h"
#include "widgets/DataGrid.h"
#include "widgets/StyleRole.h"

#include <QScopedValueRollback>
#include <algorithm>

OrderListView::OrderListView(QWidget *parent) : Panel(parent)
{
    setObjectName(QStringLiteral("orderListPanel"));
    grid_ = WindowControls::fillingGrid(this, "orderList", StyleRole::OrderListGrid);
    grid_->setColumns({
        {OrderFields::date, QStringLiteral("날짜"), 92},
        {OrderFields::orderNumber, QStringLiteral("순번"), 63},
        {OrderFields::sentDate, QStringLiteral("전송일"), 96, false},
        {OrderFields::time, QStringLiteral("입력"), 58},
        {OrderFields::sentTime, QStringLiteral("수신"), 54},
        {OrderFields::faxNumber, QStringLiteral("수신번호"), 104},
        {OrderFields::shopName, QStringLiteral("거래처명"), 165},
        // Narrower than the numbers once needed, so that with the order
        // number shown 결과 still fits the designed width.
        {OrderFields::shopTel, QStringLiteral("거래처 전화"), 115},
        {OrderFields::shopFax, QStringLiteral("거래처 팩스"), 115},
        {OrderFields::message, QStringLiteral("담당자"), 95},
        {OrderFields::stateMessage, QStringLiteral("메세지"), 75},
        {OrderFields::stateLabel, QStringLiteral("결과"), 70},
    });
    // Several orders can be selected for the commands (Ctrl, Shift, Ctrl+A).
    grid_->setMultiSelect(true);
    // Orders that wait for this client stand out in the list (the model says which).
    model_ = new OrderListModel(this);
    grid_->setModel(model_);
    connect(grid_, &DataGrid::currentRowChanged, this, [this] {
        if (!replacing_)
            emit currentOrderChanged();
    });
}

const QList<OrderListRow> &OrderListView::orders() const
{
    return model_->rows();
}

OrderListRow OrderListView::currentOrder() const
{
    return model_->row(grid_->currentSourceRow());
}

void OrderListView::showOrders(const QList<OrderListRow> &rows, const OrderKey &keep)
{
    QScopedValueRollback<bool> replacing(replacing_, true);
    model_->setRows(rows); // the first row becomes current
    if (const int row = ListedOrders::indexOf(rows, keep); row > 0)
        grid_->setCurrentSourceRow(row);
}

bool OrderListView::makeCurrent(const OrderKey &order)
{
    const int row = ListedOrders::indexOf(orders(), order);
    if (row < 0)
        return false;
    grid_->setCurrentSourceRow(row);
    return true;
}

QList<OrderKey> OrderListView::batchSelection() const
{
    const QList<int> rows = grid_->selectedSourceRows();
    if (rows.isEmpty() || (rows.size() == 1 && rows.first() == grid_->currentSourceRow()))
        return {};
    QList<OrderKey> keys;
    for (int row : rows)
        keys << orders().at(row).key();
    return keys;
}

void OrderListView::selectOrders(const QList<OrderKey> &keys)
{
    QList<int> rows;
    // Compared here, exactly: the server's collation equates different names.
    for (const OrderKey &order : keys)
        if (const int row = ListedOrders::indexOf(orders(), order.wholeOrder()); row >= 0)
            rows << row;
    std::sort(rows.begin(), rows.end());
    // One row or none: the current row stays the one selected.
    if (rows.size() > 1)
        grid_->selectSourceRows(rows);
}

bool OrderListView::selectWaitingOrders()
{
    const QList<int> rows = ListedOrders::waitingRows(orders());
    if (rows.isEmpty())
        return false;
    // The current row stays when it is one of them; otherwise the first
    // waiting order becomes current, so that one selected row is the current one.
    if (!rows.contains(grid_->currentSourceRow()))
        grid_->setCurrentSourceRow(rows.first());
    grid_->selectSourceRows(rows);
    return true;
}

QList<OrderKey> OrderListView::nextOrders() const
{
    const QList<OrderListRow> &listed = orders();
    const int current = grid_->currentSourceRow();
    QList<OrderKey> next;
    for (int row : {current + 1, current - 1})
        if (row >= 0 && row < listed.size())
            next << listed.at(row).key();
    return next;
}
