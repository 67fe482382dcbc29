// The printed order sheet (and, with the spreadsheet, the other output).
#include "MainWindow.h"

#include "orders/OrderListRow.h"
#include "output/OrderSheet.h"
#include "output/OrderSpreadsheet.h"
#include "output/SheetSections.h"
#include "output/WorkbookFile.h"
#include "widgets/BusyIndicator.h"
#include "widgets/DataGrid.h"
#include "widgets/Panel.h"
#include "widgets/ReportPreview.h"

#include <QDir>
#include <QLabel>

void MainWindow::printOrder()
{
    // Printing ends in a confirmation: not while one waits.
    if (refuseWhileConfirming())
        return;
    if (const QList<OrderKey> orders = batchSelection(); !orders.isEmpty())
        return printSelected(orders);
    const OrderListRow order = currentOrder();
    QList<OrderSheet::Section> sections;
    {
        showBusy(busyPanel_, busyAnimation_, true);
        auto hide = qScopeGuard([this] { hideBusy(busyPanel_, busyAnimation_, false); });
        // The window keeps painting while the lines are read (a locked table
        // can hold them up); an error ends the command before the preview.
        runInBackground([&](DbConnection &db) { sections = SheetSections::read(db, order); });
    }
    interaction_.preview(this, OrderSheet::layout(sections));
    // Closing the preview takes the order in, printed or not; the lines keep the focus.
    orderLinesGrid_->setFocus();
    confirmCurrent(orderLinesGrid_);
}

void MainWindow::exportOrder()
{
    // Writing ends in a confirmation: not while one waits.
    if (refuseWhileConfirming())
        return;
    if (const QList<OrderKey> orders = batchSelection(); !orders.isEmpty())
        return exportSelected(orders);
    showBusy(busyPanel_, busyAnimation_, true);
    // Hidden again however the command ends; an error ends it before the
    // folder is opened or the order confirmed.
    auto hide = qScopeGuard([this] { hideBusy(busyPanel_, busyAnimation_, false); });
    const OrderKey order = currentOrder().key();
    const QString path = WorkbookFile::pathFor(exportFolder_, order.faxNumber);
    // The window keeps painting while the lines are read and the file written.
    runInBackground([&](DbConnection &db) { writeWorkbook(db, order, path); });
    statusBar_->showMessage(QStringLiteral("엑셀 파일을 저장했습니다: ") + QDir::toNativeSeparators(path));
    // Where no file manager can be opened, nothing fails.
    interaction_.openFolder(exportFolder_);
    confirmCurrent(orderListGrid_);
}

void MainWindow::writeWorkbook(DbConnection &db, const OrderKey &order, const QString &path)
{
    const Sheet sheet = OrderSpreadsheet::build(db, order);
    WorkbookFile::save(sheet, path);
}
