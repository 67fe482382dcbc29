// Receipt confirmation and the new-order poll with its alert.
#include "MainWindow.h"

#include "NewOrderAlerts.h"

#include "widgets/DataGrid.h"
#include "widgets/Guarded.h"
#include "widgets/PopupNotifier.h"
#include "widgets/QueryTableModel.h"
#include "widgets/Interaction.h"
#include "widgets/WindowOperations.h"
#include "receipt/NewOrderPoll.h"
#include "receipt/ReceiptConfirmation.h"

#include <QLineEdit>
#include <QTimer>
#include <QTableView>

void MainWindow::confirmReceipt()
{
    if (const QList<OrderBatch::Key> orders = batchSelection(); !orders.isEmpty())
        return confirmSelected(orders);
    Query &list = db_->orderList;
    ReceiptConfirmation::confirm(db_->accounts, ReceiptConfirmation::currentKey(list), interaction_.now().time());
    refreshKeepingSelection();
    orderListGrid_->setFocus();
}

void MainWindow::pollNewOrders()
{
    pollTimer_->stop();
    pollTimer_->setInterval(pollSeconds_ * 1000);
    if (busy_) {
        // A long command is under way: the poll comes at its next turn.
        pollTimer_->start();
        return;
    }
    try {
        const NewOrderPoll::Result result = NewOrderPoll::run(db_->waitingOrders, faxChoice(), interaction_.now().date());
        if (result.ran)
            currentNumber_ = result.lastNumber;
        if (result.waitingOrders > 0)
            refreshKeepingSelection();
        if (result.ran)
            alerts_->pollFound(result.orders);
        showConnected();
    } catch (...) {
        // A failed poll must not silence the alerts for the rest of the run:
        // the timer goes on. Nobody asked for this refresh, so the failure
        // shows in the status bar, never in a message box.
        pollTimer_->start();
        showConnectionFailure(std::current_exception());
        return;
    }
    pollTimer_->start();
}

void MainWindow::alertNewOrders()
{
    alerts_->alert();
}

void MainWindow::showNewOrders()
{
    bringToFront();
    refreshKeepingSelection();
}

void MainWindow::showNotifiedOrder()
{
    bringToFront();
    const std::optional<WaitingOrder> order = alerts_->takeNotifiedOrder();
    refreshKeepingSelection();
    if (!order)
        return;
    const Query &list = db_->orderList;
    const int jktel = list.fieldIndex(QStringLiteral("jktel"));
    const int jpno = list.fieldIndex(QStringLiteral("jpno"));
    for (int row = 0; row < list.recordCount(); ++row)
        if (list.value(row, jktel) == order->jktel && list.value(row, jpno) == order->jpno) {
            orderListGrid_->setCurrentRow(orderListGrid_->model()->shownRow(row));
            orderListGrid_->setFocus();
            return;
        }
}

void MainWindow::bringToFront()
{
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}
