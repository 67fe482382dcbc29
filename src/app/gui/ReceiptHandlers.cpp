// Receipt confirmation and the new-order poll with its alert.
#include "MainWindow.h"

#include "widgets/DataGrid.h"
#include "widgets/Guarded.h"
#include "widgets/PopupNotifier.h"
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
        showConnected();
        // The list is read again when orders wait, and when it is not current
        // (the server was away): the rows come back without a key pressed.
        // Nobody is at the keyboard for it: a refusal goes to the status bar.
        if (result.waitingOrders > 0 || !freshness_.isCurrent())
            refreshKeepingSelection(false);
        if (result.waitingOrders > 0)
            alertNewOrders();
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
    newOrderPopup_->text.clear();
    newOrderPopup_->text = NewOrderPoll::alertText();
    newOrderPopup_->show();
    for (int i = 0; i < 3; ++i) {
        interaction_.pause(kAlertBeepGapMs);
        interaction_.beep();
    }
}

void MainWindow::showNewOrders()
{
    refreshKeepingSelection();
}
