// The printed order sheet (and, with the spreadsheet, the other output).
#include "MainWindow.h"

#include "gui/DataGrid.h"
#include "gui/ReportPreview.h"
#include "orders/OrderListRow.h"
#include "output/OrderLinesQuery.h"
#include "output/OrderSheet.h"

void TForm1::BitBtn2Click()
{
    const OrderListRow order = OrderListRow::fromQuery(dbase_->qrylist);
    OrderLinesQuery::open(dbase_->bbb, {order.jpno, order.jktel, order.jkcode, order.jkfcode});
    ReportPreview::show(this, OrderSheet::layout(order, OrderSheet::readLines(dbase_->bbb)));
    // Closing the preview takes the order in, printed or not.
    FlatButton2Click();
    dblist->setFocus();
}
