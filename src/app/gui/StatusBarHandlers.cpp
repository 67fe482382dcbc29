// The status bar: connection state, the time of the last successful refresh
// (and, while the list is not current, since when), the orders listed, those
// waiting and those selected, and where the last export went. The background
// poll reports its failures and refusals here, never in a message box.
#include "MainWindow.h"

#include "db/FailureMessages.h"
#include "orders/ListedOrders.h"
#include "orders/ReceiptState.h"
#include "widgets/DataGrid.h"

#include <QLabel>
#include <QStatusBar>

void MainWindow::showListState()
{
    const QList<OrderListRow> &listed = listedOrders();
    const QString waiting = ReceiptState::label(QString(QChar(ReceiptState::AwaitingClient)));
    listedCount_->setText(QStringLiteral("주문 %1건").arg(listed.size()));
    waitingCount_->setText(QStringLiteral("%1 %2건").arg(waiting).arg(ListedOrders::waitingCount(listed)));
    showSelectedCount();
    showListFreshness();
}

void MainWindow::showListFreshness()
{
    lastRefresh_->setText(freshness_.statusText());
    const bool current = freshness_.isCurrent();
    lastRefresh_->setStyleSheet(current ? QString() : QStringLiteral("color: rgb(200, 0, 0); font-weight: bold;"));
    lastRefresh_->setToolTip(current ? QString()
                                     : QStringLiteral("목록은 마지막으로 조회한 그대로입니다. 서버에 다시 연결되면 새로 조회합니다."));
    orderListGrid_->setOutdated(!current);
    orderLinesGrid_->setOutdated(!current);
}

void MainWindow::showSelectedCount()
{
    const int selected = int(orderListGrid_->selectedSourceRows().size());
    selectedCount_->setText(QStringLiteral("선택 %1건").arg(selected));
    selectedCount_->setVisible(selected > 1);
}

void MainWindow::showConnected()
{
    connectionState_->setText(QStringLiteral("연결됨"));
    connectionState_->setStyleSheet(QString());
    connectionState_->setToolTip(QString());
}

void MainWindow::showConnectionFailure(std::exception_ptr error)
{
    QString state = QStringLiteral("오류");
    QString detail;
    try {
        std::rethrow_exception(error);
    } catch (const DbError &e) {
        // A lock held elsewhere says nothing of the connection: it stays as shown.
        if (e.lockWaitTimedOut())
            return;
        if (const QString text = FailureMessages::shortText(e.failure()); !text.isEmpty())
            state = text;
        detail = e.message();
        // Without the server the list cannot be current, whatever failed.
        if (e.failure() != DbError::Failure::Other && e.failure() != DbError::Failure::DiskFull) {
            freshness_.failed(e.failure());
            showListFreshness();
        }
    } catch (const AppError &e) {
        detail = e.message();
    } catch (...) {
    }
    connectionState_->setText(state + QStringLiteral(" (") + interaction_.now().toString(QStringLiteral("HH:mm:ss"))
                              + QLatin1Char(')'));
    connectionState_->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0); font-weight: bold;"));
    connectionState_->setToolTip(detail);
}

void MainWindow::showStatusMessage(const QString &text)
{
    statusBar_->showMessage(text);
}

void MainWindow::showLockedElsewhere(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const DbError &e) {
        if (e.lockWaitTimedOut())
            showStatusMessage(e.message());
    } catch (...) {
    }
}
