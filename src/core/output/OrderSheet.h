#pragma once

#include "ReportLayout.h"
#include "orders/OrderLineRow.h"
#include "orders/OrderListRow.h"

#include <QList>

// The printed order form of one order (template "apclist"): per shop group of
// the order a section from a new page (the order header, the column titles,
// one numbered row per line, a closing rule), and the page footer on every
// page of A4 with the order number and "page n / m" of the order.
namespace OrderSheet {

using Line = OrderLineRow;

// "상호 [주문서]"
QString sheetTitle(const OrderListRow &order);
// The list's total ("1,234") in plain digits ("1234"); 0 when empty or unreadable.
QString plainTotal(const QString &qnty);

// Font sizes chosen at print time by the CP949 length of the text.
double titlePoints(const QString &title);     // 12, or 9 over 45 bytes
double remarksPoints(const QString &remarks); // 11, or 8 over 6 bytes

inline const QString &reportTitle()
{
    static const QString t = QStringLiteral("velmora");
    return t;
}

// One shop group: the header texts (the order's, with the group's shop name,
// telephone, fax, address and total) and its lines in the order given.
struct Section {
    OrderListRow header;
    QList<Line> lines;
};

// "주문번호 000123" and "page 2 / 5", drawn in the footer band's free space.
QString orderNumberMark(const QString &orderNumber);
QString pageMark(int page, int pages);

// The sections one after the other, each from a new page; no section lays
// out an empty order's sheet.
ReportLayout layout(const QList<Section> &sections);
// An order of one group.
ReportLayout layout(const OrderListRow &order, const QList<Line> &lines);

} // namespace OrderSheet
