// The window's layout as this user left it: geometry (and whether it was
// maximised), the splitter, and the columns' widths and order in both grids,
// kept in the user's own settings. Without them the designed layout stays.
#include "MainWindow.h"

#include "NewOrderAlerts.h"
#include "widgets/DataGrid.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QSettings>
#include <QSplitter>
#include <QTableView>

namespace {

const QString kGeometry = QStringLiteral("window/geometry");
const QString kSplitter = QStringLiteral("window/splitter");
const QString kOrderListColumns = QStringLiteral("window/orderListColumns");
const QString kOrderLinesColumns = QStringLiteral("window/orderLinesColumns");

} // namespace

bool MainWindow::restoreLayout()
{
    QSettings settings(QSettings::UserScope, QStringLiteral("faxorders"), QStringLiteral("window"));
    const QByteArray geometry = settings.value(kGeometry).toByteArray();
    if (geometry.isEmpty() || !restoreGeometry(geometry))
        return false;
    splitter_->restoreState(settings.value(kSplitter).toByteArray());
    orderListGrid_->restoreColumns(settings.value(kOrderListColumns).toByteArray());
    orderDetail_->restoreColumns(settings.value(kOrderLinesColumns).toByteArray());
    return true;
}

void MainWindow::saveLayout() const
{
    QSettings settings(QSettings::UserScope, QStringLiteral("faxorders"), QStringLiteral("window"));
    settings.setValue(kGeometry, saveGeometry());
    settings.setValue(kSplitter, splitter_->saveState());
    settings.setValue(kOrderListColumns, orderListGrid_->view()->horizontalHeader()->saveState());
    settings.setValue(kOrderLinesColumns, orderLinesGrid_->view()->horizontalHeader()->saveState());
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (busy_) {
        // A long command is under way: it ends first.
        event->ignore();
        return;
    }
    // Asked once, when today's orders still wait.
    if (!alerts_->mayClose()) {
        event->ignore();
        return;
    }
    saveLayout();
    QWidget::closeEvent(event);
}
