// The order list and the lines of its current order: the search, every
// refresh and every move to another order run on the window's worker, so the
// window paints and takes keys while the server answers. A refresh that a
// newer one supersedes is never shown; what was to follow it follows the
// newer one.
#include "MainWindow.h"

#include "NewOrderAlerts.h"
#include "db/DatabaseWorker.h"
#include "db/DbError.h"
#include "orders/ListAndLines.h"
#include "orders/ListedOrders.h"
#include "orders/OrderLines.h"
#include "orders/OrderSearch.h"
#include "widgets/DataGrid.h"
#include "widgets/FlatButton.h"
#include "widgets/Interaction.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QTableView>

namespace {

// The worker's lanes of the list: a newer search supersedes the older, and a
// newer move the older one's read.
const QString kSearchLane = QStringLiteral("search");
const QString kLinesLane = QStringLiteral("lines");

} // namespace

void MainWindow::searchOrders()
{
    runSearch({});
}

bool MainWindow::runSearch(const ListRefresh &refresh)
{
    OrderSearchRequest request{fromDate_->date(), toDate_->date(), faxChoice(), shopFilter_->text()};
    request.waitingOnly = waitingOnlyButton_->isChecked();
    // Digits alone in the shop box are an order number (no shop name is).
    request.orderNumber = OrderSearch::orderNumberIn(request.shopText);
    if (!request.orderNumber.isEmpty())
        request.shopText.clear();
    switch (OrderSearch::check(request)) {
    case SearchOutcome::NothingToSearch: return false;
    case SearchOutcome::PeriodTooLong:
        if (refresh.askedByUser)
            interaction_.inform(this, OrderSearch::periodTooLongMessage());
        else
            statusBar_->showMessage(OrderSearch::periodTooLongMessage());
        return false;
    case SearchOutcome::Listed: break;
    }
    afterRefresh_ << refresh;
    // The lines read with the list are those of the order that should stay
    // current; whether it does is decided when the answer is shown.
    const OrderKey keep = refresh.keepCurrent ? currentOrder().key() : OrderKey{};
    const quint64 generation = linesCache_.refreshAsked();
    worker_->run<ListAndLines>(
        kSearchLane, [request, keep](DbConnection &db) { return ListAndLines::read(db, request, keep); },
        [this, generation, keepCurrent = refresh.keepCurrent](const ListAndLines &answer) {
            showSearchAnswer(answer, generation, keepCurrent);
        },
        [this, askedByUser = refresh.askedByUser](std::exception_ptr error) { searchFailed(error, askedByUser); });
    return true;
}

void MainWindow::showSearchAnswer(const ListAndLines &answer, quint64 generation, bool keepCurrent)
{
    const QList<std::function<void()>> then = takeAfterRefresh(&ListRefresh::then);
    // The order current now stays, and several selected stay selected while
    // they are listed, so that a poll does not undo a selection being made.
    const OrderKey keep = keepCurrent ? currentOrder().key() : OrderKey{};
    const QList<OrderKey> several = keepCurrent ? batchSelection() : QList<OrderKey>{};
    linesCache_.refreshAnswered(generation);
    if (!answer.shown.isEmpty() && !answer.linesFailure)
        linesCache_.keep(generation, answer.shown, answer.lines);
    orderList_->showOrders(answer.list.rows, keep);
    orderList_->selectOrders(several);
    currentNumber_ = answer.list.lastNumber;
    freshness_.refreshed(interaction_.now().time());
    alerts_->listRefreshed(answer.list.rows, interaction_.now().date());
    showListState();
    statusBar_->showConnected();
    // The lines of the row the list ends on: read with it, unless another
    // row stayed current.
    if (answer.linesFailure && currentOrder().key() == answer.shown)
        showLinesFailure(answer.linesFailure);
    else
        guarded([this] { showOrderLines(); });
    for (const auto &step : then)
        if (step)
            guarded(step);
}

void MainWindow::searchFailed(std::exception_ptr error, bool askedByUser)
{
    // The list (and the lines shown under it) stay as they were, marked as
    // no longer current.
    try {
        std::rethrow_exception(error);
    } catch (const DbError &e) {
        freshness_.failed(e.failure());
        showListFreshness();
    } catch (...) {
    }
    for (const auto &step : takeAfterRefresh(&ListRefresh::failed))
        if (step)
            guarded(step);
    if (askedByUser) {
        guarded([error] { std::rethrow_exception(error); });
        return;
    }
    // Nobody is at the keyboard for it: the status bar says it.
    showConnectionFailure(error);
    statusBar_->showLockedElsewhere(error);
}

QList<std::function<void()>> MainWindow::takeAfterRefresh(std::function<void()> ListRefresh::*step)
{
    QList<std::function<void()>> steps;
    for (const ListRefresh &refresh : std::exchange(afterRefresh_, {}))
        steps << refresh.*step;
    return steps;
}

void MainWindow::showNoOrders()
{
    // A refresh still waiting must not bring rows back, nor its steps follow.
    worker_->dropAnswers(kSearchLane);
    worker_->dropAnswers(kLinesLane);
    afterRefresh_.clear();
    orderList_->showOrders({}, {});
    showNoLines();
    showListState();
}

bool MainWindow::refreshKeepingSelection(ListRefresh refresh)
{
    refresh.keepCurrent = true;
    return runSearch(refresh);
}

void MainWindow::toggleWaitingOnly()
{
    // The toggle is part of the search: when the search cannot run, it goes
    // back to what the listed rows were searched with.
    const auto undo = [this] { waitingOnlyButton_->setChecked(!waitingOnlyButton_->isChecked()); };
    if (!refreshKeepingSelection({.failed = undo}))
        undo();
}

const QList<OrderListRow> &MainWindow::listedOrders() const
{
    return orderList_->orders();
}

OrderListRow MainWindow::currentOrder() const
{
    return orderList_->currentOrder();
}

const QList<OrderLineRow> &MainWindow::shownLines() const
{
    return orderDetail_->lines();
}

void MainWindow::showOrderLines()
{
    const OrderKey order = currentOrder().key();
    if (order.isEmpty())
        return showNoLines();
    // Moving back to an order shown since the last refresh costs no trip
    // and no wait.
    if (const std::optional<QList<OrderLineRow>> kept = linesCache_.find(order))
        return showLines(*kept);
    // Until they come, no lines are shown rather than another order's.
    showNoLines();
    const quint64 generation = linesCache_.generation();
    worker_->run<QList<OrderLineRow>>(
        kLinesLane, [order](DbConnection &db) { return OrderLines::read(db, order); },
        [this, order, generation](const QList<OrderLineRow> &lines) {
            linesCache_.keep(generation, order, lines);
            // Moved on meanwhile (to an order kept): the lines are kept only.
            if (currentOrder().key() == order)
                showLines(lines);
        },
        [this, order](std::exception_ptr error) {
            if (currentOrder().key() == order)
                showLinesFailure(error);
        });
}

void MainWindow::showLines(const QList<OrderLineRow> &lines)
{
    orderDetail_->showLines(lines);
    prefetchNextOrders();
}

void MainWindow::showNoLines()
{
    orderDetail_->showLines({});
}

void MainWindow::showLinesFailure(std::exception_ptr error)
{
    showNoLines();
    // The list is already marked as kept from before an outage: browsing it
    // shows no lines for an order not read yet, and no box per row.
    if (freshness_.isCurrent())
        guarded([error] { std::rethrow_exception(error); });
    else
        showConnectionFailure(error);
}

void MainWindow::prefetchNextOrders()
{
    // Not while a refresh is asked: what it read could be older than the list.
    if (!prefetch_ || worker_->isWaiting(kSearchLane))
        return;
    if (const QList<OrderKey> next = orderList_->nextOrders(); !next.isEmpty())
        prefetch_->prefetch(next);
}
