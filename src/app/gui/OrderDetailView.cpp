#include "OrderDetailView.h"

#include "OrderLinesModel.h"
#include "WindowControls.h"

#include "orders/OrderFields.h"
#include "orders/OrderLines.h"
#include "widgets/DataGrid.h"
#include "widgets/StyleRole.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionViewItem>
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
    model_ = new OrderLinesModel(this);
    grid_->setModel(model_);
    // The "NO" column: the number of the line as shown, centred, 2 pixels below the cell top.
    grid_->setAfterDrawCell([](QPainter &p, const QRect &cell, int row, int column, const QStyleOptionViewItem &style) {
        if (column != 0)
            return;
        const QString text = QString::number(row + 1);
        p.setFont(style.font);
        const bool selected = style.state.testFlag(QStyle::State_Selected);
        p.setPen(style.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const QFontMetrics metrics(style.font);
        const int x = cell.left() + (cell.width() - metrics.horizontalAdvance(text)) / 2;
        p.drawText(x, cell.top() + 2 + metrics.ascent(), text);
    });
}

void OrderDetailView::showLines(const QList<OrderLineRow> &lines)
{
    model_->setRows(lines);
    showShopColumnForSeveralGroups();
}

void OrderDetailView::restoreColumns(const QByteArray &state)
{
    grid_->restoreColumns(state);
    // The shop column's visibility follows the order shown, not the last run.
    showShopColumnForSeveralGroups();
}

void OrderDetailView::showShopColumnForSeveralGroups()
{
    // Each group's lines come together; the shop says where one group ends.
    grid_->view()->setColumnHidden(kShopColumn, OrderLines::groupCount(lines()) < 2);
}

const QList<OrderLineRow> &OrderDetailView::lines() const
{
    return model_->rows();
}
