// Receipt confirmation and the new-order poll with its alert.
#include "MainWindow.h"

#include "NewOrderAlerts.h"

#include "widgets/DataGrid.h"
#include "widgets/Guarded.h"
#include "widgets/PopupNotifier.h"
#include "orders/ListedOrders.h"
#include "widgets/Interaction.h"
#include "widgets/WindowOperations.h"
#include "receipt/NewOrderPoll.h"
#include "receipt/ReceiptConfirmation.h"

#include <QLineEdit>
#include <QTimer>
#include <QTableView>

void MainWindow::confirmReceipt()
{
    if (const QList<OrderKey> orders = batchSelection(); !orders.isEmpty())
        return confirmSelected(orders);
    // The whole order of the current row: no shop code to check.
    ReceiptConfirmation::confirm(*db_, currentOrder().key(), interaction_.now().time());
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
        const NewOrderPoll::Result result = NewOrderPoll::run(*db_, faxChoice(), interaction_.now().date());
        if (result.ran)
            currentNumber_ = result.lastNumber;
        // The list is read again when orders wait, and when it is not current
        // (the server was away): the rows come back without a key pressed.
        // Nobody is at the keyboard for it: a refusal goes to the status bar.
        if (!result.orders.isEmpty() || !freshness_.isCurrent())
            refreshKeepingSelection(false);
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
    if (const int row = ListedOrders::indexOf(listedOrders(), {order->orderNumber, order->faxNumber, std::nullopt}); row >= 0) {
        orderListGrid_->setCurrentSourceRow(row);
        orderListGrid_->setFocus();
    }
}

void MainWindow::bringToFront()
{
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}
