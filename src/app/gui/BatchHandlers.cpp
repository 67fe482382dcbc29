// The commands on several orders selected in the list: each order is done as
// it would be alone, on a connection of the command's own, and one message
// tells the outcome of the whole batch.
#include "MainWindow.h"

#include "batch/BatchOutput.h"
#include "batch/BatchSummary.h"
#include "orders/ListedOrders.h"
#include "widgets/BusyIndicator.h"
#include "widgets/DataGrid.h"
#include "widgets/Panel.h"

#include <QDir>
#include <QLabel>
#include <QTableView>

void MainWindow::selectWaitingOrders()
{
    // selectWaitingOrders returns false when the list has no waiting order; the focus then stays
    // where it was.
    if (!orderList_->selectWaitingOrders()) {
        showStatusMessage(QStringLiteral("수신대기 주문이 없습니다."));
        return;
    }
    orderListGrid_->setFocus();
}

QList<OrderKey> MainWindow::batchSelection() const
{
    return orderList_->batchSelection();
}

QList<OrderBatch::Result> MainWindow::confirmInBackground(const QList<OrderKey> &orders)
{
    QList<OrderBatch::Result> results;
    // The time is taken once, before the thread starts, so every order in the batch gets the same
    // time.
    const QTime now = interaction_.now().time();
    {
        showBusy(busyPanel_, busyAnimation_, true);
        // The guard hides the busy panel even when the background work throws.
        auto hide = qScopeGuard([this] { hideBusy(busyPanel_, busyAnimation_, false); });
        // Copied so that the background thread does not read the member while the window runs.
        const OrderBatch::BeforeEach beforeEach = beforeEachConfirmation_;
        // results is written on the background thread by reference; runInBackground waits for the
        // thread, so results is filled when it returns.
        runInBackground([&](DbConnection &db) { results = OrderBatch::confirm(db, orders, now, beforeEach); });
    }
    return results;
}

QList<OrderBatch::Result> MainWindow::confirmAfter(const QList<OrderKey> &orders, const QString &doneSoFar)
{
    try {
        return confirmInBackground(orders);
    } catch (...) {
        // What was already done is said before the error.
        if (!doneSoFar.isEmpty())
            interaction_.inform(this, doneSoFar);
        // The error is rethrown unchanged after the earlier summary was shown.
        throw;
    }
}

void MainWindow::refreshThenTell(const QString &summary)
{
    // Said over the refreshed list; when the refresh fails, before its error.
    const auto tell = [this, summary] {
        orderListGrid_->setFocus();
        interaction_.inform(this, summary);
    };
    // When refreshKeepingSelection returns false, the summary is told at once over the current
    // list.
    if (!refreshKeepingSelection({.then = tell, .failed = [this, summary] { interaction_.inform(this, summary); }}))
        tell();
}

void MainWindow::confirmSelected(const QList<OrderKey> &orders)
{
    refreshThenTell(BatchSummary::confirmation(confirmInBackground(orders)));
}

void MainWindow::printSelected(const QList<OrderKey> &orders)
{
    BatchOutput::Sheets sheets;
    {
        showBusy(busyPanel_, busyAnimation_, true);
        auto hide = qScopeGuard([this] { hideBusy(busyPanel_, busyAnimation_, false); });
        runInBackground([&](DbConnection &db) { sheets = BatchOutput::orderSheets(db, orders); });
    }
    const QString unprinted = BatchSummary::unprinted(sheets.results);
    // Only the orders whose sheet was printed are offered for confirmation; the unprinted message
    // covers the others.
    const QList<OrderKey> printed = BatchSummary::withOutcome(sheets.results, OrderBatch::Outcome::Done);
    if (printed.isEmpty()) {
        interaction_.inform(this, unprinted);
        return;
    }
    interaction_.preview(this, sheets.report);
    const QString question = QStringLiteral("인쇄한 주문 %1건을 수신확인 하시겠습니까?").arg(printed.size());
    // Declining still reports the orders that could not be printed.
    if (!interaction_.ask(this, question)) {
        if (!unprinted.isEmpty())
            interaction_.inform(this, unprinted);
        return;
    }
    // The unprinted message is passed as what was done so far, so a failing confirmation still
    // shows it before its error.
    const QList<OrderBatch::Result> results = confirmAfter(printed, unprinted);
    // The confirmation summary comes first, then the unprinted orders on a new line.
    refreshThenTell(unprinted.isEmpty() ? BatchSummary::confirmation(results)
                                        : BatchSummary::confirmation(results) + QLatin1Char('\n') + unprinted);
}

void MainWindow::exportSelected(const QList<OrderKey> &orders)
{
    QList<OrderBatch::Result> written;
    {
        showBusy(busyPanel_, busyAnimation_, true);
        auto hide = qScopeGuard([this] { hideBusy(busyPanel_, busyAnimation_, false); });
        // Copied for the same reason as beforeEach: the thread does not read the member.
        const QString folder = exportFolder_;
        runInBackground([&](DbConnection &db) { written = BatchOutput::exportWorkbooks(db, orders, folder); });
    }
    const QString summary = BatchSummary::workbooks(written, exportFolder_);
    // The status bar gets only the first line of the summary; the whole text is shown in a box
    // later.
    showStatusMessage(summary.section(QLatin1Char('\n'), 0, 0));
    // The folder is opened whatever the outcome, even when no workbook was written.
    interaction_.openFolder(exportFolder_);
    // As for one order, each order written is taken in.
    const QList<OrderKey> done = BatchSummary::withOutcome(written, OrderBatch::Outcome::Done);
    if (done.isEmpty()) {
        interaction_.inform(this, summary);
        return;
    }
    // Only the orders whose workbook was written are confirmed, with the export summary shown
    // first if confirming fails.
    const QList<OrderBatch::Result> confirmed = confirmAfter(done, summary);
    refreshThenTell(summary + QLatin1Char('\n') + BatchSummary::confirmation(confirmed));
}
