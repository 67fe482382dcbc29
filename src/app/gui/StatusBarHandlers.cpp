// What the window tells its status bar (WindowStatusBar says how), and the
// grids greyed while the list is not current.
#include "MainWindow.h"

#include "db/DbError.h"
#include "widgets/DataGrid.h"

void MainWindow::showListState()
{
    statusBar_->showListed(listedOrders());
    showSelectedCount();
    showListFreshness();
}

void MainWindow::showListFreshness()
{
    statusBar_->showFreshness(freshness_);
    orderListGrid_->setOutdated(!freshness_.isCurrent());
    orderLinesGrid_->setOutdated(!freshness_.isCurrent());
}

void MainWindow::showSelectedCount()
{
    statusBar_->showSelectedCount(int(orderListGrid_->selectedSourceRows().size()));
}

void MainWindow::showConnectionFailure(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const DbError &e) {
        // Without the server the list cannot be current, whatever failed (a
        // lock held elsewhere, a full disk or a refused statement say nothing
        // of the server).
        if (!e.lockWaitTimedOut() && e.failure() != DbError::Failure::Other
            && e.failure() != DbError::Failure::DiskFull) {
            freshness_.failed(e.failure());
            showListFreshness();
        }
    } catch (...) {
    }
    statusBar_->showFailure(error, interaction_.now());
}
