#pragma once

#include "ReportLayout.h"
#include "orders/OrderListRow.h"

#include <QList>

class Query;

// The printed order form of one order (template "apclist"): the order header,
// the column titles, one numbered row per line, a closing rule, and the page
// footer on every page of A4.
namespace OrderSheet {

struct Line {
    QString jisbn;
    QString jdname;
    QString jqnty;
    QString jcname;
    QString jsucost;
    QString jbigo;
};

// The rows of an open line query, in its order.
QList<Line> readLines(const Query &outputLines);

// "상호 [주문서]"
QString sheetTitle(const OrderListRow &order);
// The list's total ("1,234") in plain digits ("1234"); 0 when empty or unreadable.
QString plainTotal(const QString &qnty);

// Font sizes chosen at print time by the CP949 length of the text.
double titlePoints(const QString &jdname);  // 12, or 9 over 45 bytes
double remarksPoints(const QString &jbigo); // 11, or 8 over 6 bytes

inline const QString &reportTitle()
{
    static const QString t = QStringLiteral("velmora");
    return t;
}

ReportLayout layout(const OrderListRow &order, const QList<Line> &lines);

} // namespace OrderSheet
