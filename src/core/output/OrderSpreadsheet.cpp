/*
 * Lays out one order as a six-column worksheet that mirrors the printed form. Each shop group from
 * OrderGroups::read gets a block starting at row `counter`: six header rows, a column-title row,
 * the group's lines read through OrderLines::read, and a tall spacer row. Each block after the
 * first starts on a new page. After the last block come the closing notice row and the sheet-wide
 * settings (column widths, margins, centring, fit to one page wide, selection). If a group's lines
 * would push the notice past Sheet::kMaxRows, OutputRefused is thrown before those lines are
 * written.
 */
#include "OrderSpreadsheet.h"

#include "ClosingNotice.h"
#include "OrderGroups.h"
#include "OutputRefused.h"
#include "orders/OrderLines.h"
#include "text/TextHelpers.h"

namespace OrderSpreadsheet {

namespace {

// Column indices of the six-column form; only the columns that are addressed on their own have a
// name.
constexpr int A = 0, B = 1, C = 2, E = 4, F = 5;

// A range covering one row from column `from` to `to`, all six columns by default; for example,
// row(3, C, F) spans columns 2 to 5 of row 3.
Sheet::Range row(int r, int from = A, int to = F)
{
    return {r, from, r, to};
}

} // namespace

const QString &notice()
{
    return closingNotice();
}

Sheet build(DbConnection &db, const OrderKey &order)
{
    Sheet sheet(QStringLiteral("굴림"), 14); // the workbook's standard font
    const QList<OrderListRow> groups = OrderGroups::read(db, order);
    int counter = 0; // rows written so far; rows below count from 0

    for (qsizetype i = 0; i < groups.size(); ++i) {
        const OrderListRow &group = groups.at(i);
        // k is the block's first row; for the first group it is 0, and every later block starts on
        // the row after the previous spacer.
        const int k = counter;
        // A break before every block but the first puts each group on its own page.
        if (i > 0)
            sheet.addPageBreakBefore(k);

        sheet.merge(row(k));
        sheet.setValue(k, A,
                       QStringLiteral("수신처 : ") + group.recipientName + QLatin1Char('(') + group.faxNumber
                           + QLatin1Char(')'));

        sheet.merge(row(k + 1));
        sheet.setValue(k + 1, A, QStringLiteral("전달사항 : ") + group.message);
        // Formatting goes on column A alone, the anchor of the merged row, which is the cell that
        // carries the value.
        sheet.setBold(row(k + 1, A, A), true);
        sheet.setFontSize(row(k + 1, A, A), 16);
        sheet.setRowHeight(k + 1, 30);

        sheet.setValue(k + 2, A, group.shopName + QStringLiteral(" [주문서]"));
        sheet.setCentred(row(k + 2, A, A));
        sheet.setBold(row(k + 2, A, A), true);
        sheet.setFontSize(row(k + 2, A, A), 22);
        sheet.merge(row(k + 2));
        sheet.setFill(row(k + 2, A, A), 0xFFFF00); // yellow
        sheet.setBorders(row(k + 2));

        // One value per column: the date in A and the telephone in C, which the next line merges
        // across C to F.
        sheet.setRowValues(k + 3, {QStringLiteral("날짜 : ") + group.date, QString(),
                                   QStringLiteral("TEL : ") + group.shopTel, QString(), QString(), QString()});
        sheet.merge(row(k + 3, C, F));
        sheet.setFontSize(row(k + 3, C, F), 18);

        sheet.setRowValues(k + 4, {QStringLiteral("주소 : ") + group.shopAddress, QString(),
                                   QStringLiteral("FAX : ") + group.shopFax, QString(), QString(), QString()});
        sheet.setShrinkToFit(row(k + 4));
        // Shrink-to-fit is set across the whole row first, then the address (A–B) and the fax
        // (C–F) are merged separately.
        sheet.merge(row(k + 4, A, B));
        sheet.merge(row(k + 4, C, F));
        sheet.setFontSize(row(k + 4, C, F), 18);

        sheet.setRowValues(k + 5, {QStringLiteral("총수량 : ") + group.quantity, QString(), QString(), QString(),
                                   QString(), QString()});

        // Each group's lines are read with that group's own key, so the lines of different groups
        // never mix.
        const QList<OrderLineRow> lines = OrderLines::read(db, OrderGroups::keyOf(order, group));
        const int n = int(lines.size());
        // t is the column-title row, six rows below k; line i of the group goes on row t + 1 + i.
        // The check below refuses when the notice row t + n + 2 could not exist, e.g. t = 6 and n
        // = 3 need row 11 below kMaxRows.
        const int t = k + 6;
        // The block's spacer and the closing notice must still fit on the sheet.
        if (t + n + 2 >= Sheet::kMaxRows)
            throw OutputRefused(QStringLiteral("주문 줄이 너무 많아 엑셀 파일 한 시트(%L1행)에 담을 수 없습니다. "
                                               "파일을 쓰지 않았습니다.")
                                    .arg(Sheet::kMaxRows));
        sheet.setRowValues(t, {QStringLiteral("바코드"), QStringLiteral("도서명"), QStringLiteral("수량"),
                               QStringLiteral("출판/저자"), QStringLiteral("정가"), QStringLiteral("비고")});
        sheet.setCentred(row(t));
        sheet.setBorders(row(t));
        // The remarks format covers the title row and every line row, t to t + n.
        sheet.setNumberFormat({t, F, t + n, F}, QStringLiteral("@")); // remarks stay text

        int r = t + 1;
        for (const OrderLineRow &line : lines) {
            // The remarks keep their first 12 bytes; a double-byte character
            // cut in half there is left out rather than shown broken.
            sheet.setRowValues(r++, {line.barcode, line.title, line.quantity, leftBytes(line.publisher, 14),
                                     line.listPrice, leftBytes(line.remarks, 12)});
        }
        // With n lines the table covers t..t+n; with no lines it is only the title row.
        const Sheet::Range table{t, A, t + n, F};
        sheet.setBorders(table);
        // Barcodes are shown as plain digits, without separators.
        sheet.setNumberFormat({t, A, t + n, A}, QStringLiteral("#"));
        sheet.setNumberFormat({t, C, t + n, C}, QStringLiteral("#,##0"));
        sheet.setNumberFormat({t, E, t + n, E}, QStringLiteral("#,##0"));
        sheet.setShrinkToFit(table);

        // The spacer row sits right after the last line, and its 50-point font makes it tall. The
        // next block or the notice starts one row later, e.g. t = 6, n = 3 gives spacer 10 and
        // counter 11.
        const int spacer = t + n + 1;
        sheet.merge(row(spacer));
        sheet.setValue(spacer, A, QString());
        sheet.setFontSize(row(spacer, A, A), 50);
        counter = spacer + 1;
    }

    // counter is the row after the last spacer, or 0 when the order has no groups, so the notice
    // is then the sheet's only row.
    sheet.merge(row(counter));
    sheet.setValue(counter, A, notice());
    sheet.setFontSize(row(counter, A, A), 9);

    // Widths in character units, indexed by column A to F.
    const double widths[] = {9, 32, 3, 9, 7, 5};
    for (int col = A; col <= F; ++col)
        sheet.setColumnWidth(col, widths[col]);
    sheet.setMargins(1, 1);
    sheet.setCenteredHorizontally(true);
    // One page wide wherever the sheet is laid out with wider fonts; the
    // blocks keep their page breaks.
    sheet.setFitToPagesWide(1);
    sheet.select(0, A);
    return sheet;
}

} // namespace OrderSpreadsheet
