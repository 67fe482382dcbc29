#include "OrderDetailView.h"

#include "WindowControls.h"

#include "orders/OrderFields.h"
#include "widgets/DataGrid.h"
#include "widgets/StyleRole.h"

#include <QHeaderView>
#include <QTableView>

OrderDetailView::OrderDetailView(QWidget *parent) : Panel(parent)
{
    setObjectName(QStringLiteral("orderLinesPanel"));
    grid_ = WindowControls::fillingGrid(this, "orderLines", StyleRole::OrderLinesGrid);
    grid_->setColumns({
        {QString(), QStringLiteral("NO"), 51, true, QString(), false, true},
        {OrderFields::barcode, QStringLiteral("바코드"), 111},
        {OrderFields::title, QStringLiteral("도서명"), 442},
        {OrderFields::quantity, QStringLiteral("수량"), 61, true, QStringLiteral("##,#0"), true},
        {OrderFields::publisher, QStringLiteral("출판사"), 119},
        {OrderFields::listPrice, QStringLiteral("정가"), 82, true, QStringLiteral("##,#0")},
        {OrderFields::remarks, QStringLiteral("비고"), 120},
        // Shown only for an order of several shop groups (each group's lines
        // together), beside the number, where it is seen without scrolling.
        {OrderFields::shopName, QStringLiteral("거래처"), 110, false},
    });
    grid_->view()->horizontalHeader()->moveSection(kShopColumn, 1);
    grid_->setSortByTitle(true);
    grid_->setMultiSelect(true);
}
