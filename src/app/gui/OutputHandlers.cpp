// The printed order sheet (and, with the spreadsheet, the other output).
#include "MainWindow.h"

#include "widgets/DataGrid.h"
#include "widgets/Panel.h"
#include "widgets/ReportPreview.h"
#include "orders/OrderListRow.h"
#include "output/OrderLinesQuery.h"
#include "output/OrderSheet.h"
#include "output/OrderSpreadsheet.h"
#include "output/WorkbookFile.h"
#include "widgets/BusyIndicator.h"

#include <QDesktopServices>
#include <QLabel>
#include <QUrl>

void TForm1::BitBtn2Click()
{
    const OrderListRow order = OrderListRow::fromQuery(dbase_->qrylist);
    OrderLinesQuery::open(dbase_->bbb, {order.jpno, order.jktel, order.jkcode, order.jkfcode});
    ReportPreview::show(this, OrderSheet::layout(order, OrderSheet::readLines(dbase_->bbb)));
    // Closing the preview takes the order in, printed or not.
    FlatButton2Click();
    dblist->setFocus();
}

void TForm1::btnExcelClick()
{
    ShowBusy(pnl_Gage, Ani_Loading, true);
    // Hidden again however the command ends; an error ends it before the
    // folder is opened or the order confirmed.
    auto hide = qScopeGuard([this] { HideBusy(pnl_Gage, Ani_Loading, false); });
    const QString jktel = dbase_->qrylist.field(QStringLiteral("jktel"));
    const QString jpno = dbase_->qrylist.field(QStringLiteral("jpno"));
    ExportOrderSheet(jpno, jktel);
    // Where no file manager can be opened, nothing fails.
    QDesktopServices::openUrl(QUrl::fromLocalFile(exportFolder_));
    FlatButton2Click();
}

void TForm1::ExportOrderSheet(const QString &jpno, const QString &jktel)
{
    const Sheet sheet = OrderSpreadsheet::build(*dbase_, jpno, jktel);
    WorkbookFile::save(sheet, WorkbookFile::pathFor(exportFolder_, jktel));
}
