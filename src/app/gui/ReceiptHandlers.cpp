// Receipt confirmation and the new-order poll with its alert.
#include "MainWindow.h"

#include "NewOrderAlerts.h"

#include "orders/ListedOrders.h"
#include "receipt/NewOrderPoll.h"
#include "receipt/ReceiptConfirmation.h"
#include "widgets/DataGrid.h"
#include "widgets/Guarded.h"
#include "widgets/Interaction.h"
#include "widgets/PopupNotifier.h"
#include "widgets/WindowOperations.h"

#include "db/DatabaseWorker.h"

#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTimer>

namespace {

// The worker's lanes: a newer poll supersedes the older; confirmations are
// refused while one waits, so that lane never holds two.
const QString kConfirmationLane = QStringLiteral("confirmation");
const QString kPollLane = QStringLiteral("poll");

} // namespace

void MainWindow::confirmReceipt()
{
    if (refuseWhileConfirming())
        return;
    if (const QList<OrderKey> orders = batchSelection(); !orders.isEmpty())
        return confirmSelected(orders);
    confirmCurrent(orderListGrid_);
}

bool MainWindow::refuseWhileConfirming()
{
    if (!worker_->isWaiting(kConfirmationLane))
        return false;
    statusBar_->showMessage(commandUnderWayMessage());
    return true;
}

void MainWindow::confirmCurrent(QWidget *focusAfter)
{
    if (refuseWhileConfirming())
        return;
    // The whole order of the current row: no shop code to check.
    const OrderKey key = currentOrder().key();
    const QTime now = interaction_.now().time();
    worker_->run(
        kConfirmationLane, [key, now](DbConnection &db) { ReceiptConfirmation::confirm(db, key, now); },
        [this, focusAfter = QPointer<QWidget>(focusAfter)] {
            const auto focus = [focusAfter] {
                if (focusAfter)
                    focusAfter->setFocus();
            };
            if (!refreshKeepingSelection({.then = focus}))
                focus();
        },
        [this](std::exception_ptr error) { guarded([error] { std::rethrow_exception(error); }); });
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
    const FaxChoice fax = faxChoice();
    const QDate today = interaction_.now().date();
    // The timer starts again once the poll answered, so that polls never
    // pile up behind a server that holds them.
    worker_->run<NewOrderPoll::Result>(
        kPollLane, [fax, today](DbConnection &db) { return NewOrderPoll::run(db, fax, today); },
        [this](const NewOrderPoll::Result &result) { applyPoll(result); },
        [this](std::exception_ptr error) {
            // A failed poll must not silence the alerts for the rest of the run:
            // the timer goes on. Nobody asked for it, so the failure shows in
            // the status bar, never in a message box.
            pollTimer_->start();
            showConnectionFailure(error);
            statusBar_->showLockedElsewhere(error);
        });
}

void MainWindow::applyPoll(const NewOrderPoll::Result &result)
{
    pollTimer_->start();
    // A long command began meanwhile: the list stays as it is until the next turn.
    if (busy_)
        return;
    try {
        if (result.ran)
            currentNumber_ = result.lastNumber;
        // The list is read again when orders wait, and when it is not current
        // (the server was away): the rows come back without a key pressed.
        // Nobody is at the keyboard for it: a refusal goes to the status bar.
        // The alert comes over the refreshed list, and also when the refresh
        // fails: an order found is never left unannounced.
        const auto alert = [this, result] {
            if (result.ran)
                alerts_->pollFound(result.orders);
        };
        const bool refreshing = (!result.orders.isEmpty() || !freshness_.isCurrent())
                                && refreshKeepingSelection({.askedByUser = false, .then = alert, .failed = alert});
        if (!refreshing)
            alert();
        statusBar_->showConnected();
    } catch (...) {
        showConnectionFailure(std::current_exception());
    }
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
    // The order named becomes current once the list is refreshed.
    const auto showOrder = [this, order] {
        if (!order)
            return;
        if (orderList_->makeCurrent({order->orderNumber, order->faxNumber, std::nullopt}))
            orderListGrid_->setFocus();
    };
    if (!refreshKeepingSelection({.then = showOrder}))
        showOrder();
}

void MainWindow::bringToFront()
{
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}
