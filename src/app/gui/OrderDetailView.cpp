#include "OrderDetailView.h"

#include "WindowControls.h"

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
        {QStringLiteral("jisbn"), QStringLiteral("바코드"), 111},
        {QStringLiteral("jdname"), QStringLiteral("도서명"), 442},
        {QStringLiteral("jqnty"), QStringLiteral("수량"), 61, true, QStringLiteral("##,#0"), true},
        {QStringLiteral("jcname"), QStringLiteral("출판사"), 119},
        {QStringLiteral("jsucost"), QStringLiteral("정가"), 82, true, QStringLiteral("##,#0")},
        {QStringLiteral("jbigo"), QStringLiteral("비고"), 120},
        // Shown only for an order of several shop groups (each group's lines
        // together), beside the number, where it is seen without scrolling.
        {QStringLiteral("mname"), QStringLiteral("거래처"), 110, false},
    });
    grid_->view()->horizontalHeader()->moveSection(kShopColumn, 1);
    grid_->setSortByTitle(true);
    grid_->setMultiSelect(true);
}
