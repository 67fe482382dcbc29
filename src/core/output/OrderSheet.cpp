/*
 * Builds the A4 order form as a ReportLayout. layout feeds each section to a BandedReport in turn:
 * the section ends the previous page, sets its own footer, then adds the header, column titles,
 * numbered line rows (or one empty row) and a closing rule. Bands that overflow move to new pages,
 * each closed with that section's footer. After all sections, finish stamps every page with the
 * first section's order number and "page n / m", counted over the whole report. Coordinates are
 * millimetres from a band's top-left corner.
 */
#include "OrderSheet.h"

#include "BandedReport.h"
#include "ClosingNotice.h"
#include "text/Cp949Codec.h"

namespace OrderSheet {

namespace {

const QString kGulim = QStringLiteral("굴림");
const QString kGulimChe = QStringLiteral("굴림체");

// Every text is top-aligned, whatever horizontal alignment is passed.
ReportItem text(const char *name, const QString &value, double left, double top, double width, double height,
                ReportFont font, Qt::Alignment alignment = Qt::AlignLeft)
{
    ReportItem item;
    item.name = QLatin1String(name);
    item.text = value;
    item.mm = QRectF(left, top, width, height);
    item.font = font;
    item.alignment = alignment | Qt::AlignTop;
    return item;
}

// A text whose width follows its content; `room` is what the band leaves it.
ReportItem growing(const char *name, const QString &value, double left, double top, double height, ReportFont font,
                   double bandWidth)
{
    // Starts with all the width from its left edge to the band's right edge.
    ReportItem item = text(name, value, left, top, bandWidth - left, height, font);
    item.growWidth = true;
    return item;
}

ReportItem wrapped(ReportItem item)
{
    item.wrap = true;
    return item;
}

ReportItem transparent(ReportItem item)
{
    item.transparent = true;
    return item;
}

// A rectangle item: only its kind, name and rect are set.
ReportItem box(const char *name, double left, double top, double width, double height)
{
    ReportItem item;
    item.kind = ReportItem::Kind::Rectangle;
    item.name = QLatin1String(name);
    item.mm = QRectF(left, top, width, height);
    return item;
}

// With a 42.3 mm header and 7.4 mm titles, the first page takes 33 rows (59.7 + 33 × 6.3 ≤ 273.2),
// and a following page takes 41 rows from the 10 mm margin.
constexpr double kLineHeight = 6.3;

// One table column: its line cell, its title cell (narrower only for the barcode) and where its
// text starts, all from the band's left.
struct Column {
    const char *name;
    double cellLeft;
    double cellWidth;
    double titleCellWidth;
    const char16_t *title;
    double fieldLeft;
};

// Number, barcode, title, quantity, publisher/author, list price, remarks.
const Column kColumns[] = {
    {"number", 0.0, 6.9, 6.9, u"*", 0.5},
    {"jisbn", 6.6, 27.3, 26.2, u"바코드", 7.1},
    {"jdname", 32.5, 93.1, 93.1, u"도서명", 33.6},
    {"jqnty", 125.4, 10.3, 10.3, u"수량", 126.2},
    {"jcname", 135.5, 19.8, 19.8, u"출판/저자", 136.0},
    {"jsucost", 155.0, 18.5, 18.5, u"정가", 156.6},
    {"jbigo", 173.3, 16.1, 16.1, u"비고", 174.1},
};

// The order's header, 42.3 mm high: recipient, message, boxed title, date, shop telephone, fax,
// address and total quantity.
ReportBand headerBand(const OrderListRow &order, double width)
{
    const ReportFont bold14{kGulim, 14, true}, bold12{kGulim, 12, true}, bold22{kGulim, 22, true};
    const ReportFont cheBold12{kGulimChe, 12, true}, cheBold18{kGulimChe, 18, true};
    ReportBand band{QStringLiteral("header"), 42.3, {}};
    // The total is printed through plainTotal, so "1,234" shows as "1234".
    band.items << growing("recipientLabel", QStringLiteral("수신처 : "), 0.8, 1.3, 5.3, bold14, width)
               << growing("recipient", order.recipientName + QLatin1Char('(') + order.faxNumber + QLatin1Char(')'),
                          21.2, 1.3, 5.3, bold14, width)
               << growing("messageLabel", QStringLiteral("전달사항 : "), 0.8, 7.7, 5.3, bold14, width)
               << growing("message", order.message, 28.3, 7.7, 5.3, bold14, width)
               << box("titleBox", 0.3, 14.0, 204.8, 9.3) // runs past the band's right edge
               << text("title", sheetTitle(order), 0, 14.6, width, 8.2, bold22, Qt::AlignHCenter)
               << growing("dateLabel", QStringLiteral("날짜 : "), 0.8, 24.6, 4.5, bold12, width)
               << text("date", order.date, 15.6, 24.6, 46.0, 5.0, bold12)
               << transparent(growing("telLabel", QStringLiteral("전화:"), 125.9, 26.7, 4.5, cheBold12, width))
               << transparent(text("tel", order.shopTel, 137.6, 25.7, 52.9, 6.6, cheBold18))
               << growing("addressLabel", QStringLiteral("주소 : "), 0.8, 30.2, 4.8, bold12, width)
               << wrapped(text("address", order.shopAddress, 15.6, 30.2, 109.5, 5.0, bold12))
               << transparent(growing("faxLabel", QStringLiteral("팩스:"), 125.9, 33.9, 4.5, cheBold12, width))
               << transparent(text("fax", order.shopFax, 137.6, 32.8, 52.9, 6.6, cheBold18))
               << text("totalLabel", QStringLiteral("총수량 : "), 1.1, 35.2, 18.5, 4.5, bold12)
               << text("total", plainTotal(order.quantity), 18.8, 35.2, 11.1, 4.5, bold12);
    return band;
}

ReportBand titleBand()
{
    // Each title's text runs from fieldLeft to the cell's right edge; for the barcode that is 27.3
    // − 0.5 = 26.8 mm.
    ReportBand band{QStringLiteral("columnTitles"), 7.4, {}};
    for (const Column &c : kColumns) {
        band.items << box("titleCell", c.cellLeft, 0, c.titleCellWidth, 7.4);
        // The publisher title takes 11 pt, every other title 12 pt.
        const double points = QLatin1String(c.name) == QLatin1String("jcname") ? 11 : 12;
        band.items << text("columnTitle", QString::fromUtf16(c.title), c.fieldLeft, 1.1,
                           c.cellWidth - (c.fieldLeft - c.cellLeft), 4.5, {kGulim, points, true});
    }
    return band;
}

ReportBand lineBand(int number, const Line &line)
{
    // Row numbers are positions within the section, from 1.
    ReportBand band{QStringLiteral("line"), kLineHeight, {}};
    // The cells fill the band exactly: where two rows meet, and where the
    // first row meets the column titles, there is one rule.
    for (const Column &c : kColumns)
        band.items << box("lineCell", c.cellLeft, 0, c.cellWidth, kLineHeight);
    // Title and remarks fonts shrink by their CP949 length (titlePoints, remarksPoints).
    band.items << transparent(
        text("number", QString::number(number), 0.5, 1.1, 5.8, 4.5, {kGulim, 8, true}, Qt::AlignHCenter))
               << wrapped(text("jisbn", line.barcode, 7.1, 1.1, 25.1, 4.0, {kGulim, 10, false}))
               << text("jdname", line.title, 33.6, 0.8, 91.3, 4.5, {kGulim, titlePoints(line.title), false})
               << wrapped(text("jqnty", line.quantity, 126.2, 1.1, 8.7, 4.5, {kGulim, 12, false}, Qt::AlignRight))
               // Grows with its text up to the list price's cell, not over the price.
               << text("jcname", line.publisher, 136.0, 0.5, 155.0 - 136.0, 4.5, {kGulim, 11, false})
               << wrapped(text("jsucost", line.listPrice, 156.6, 1.1, 16.1, 4.5, {kGulim, 11, false}, Qt::AlignRight))
               << transparent(
                      text("jbigo", line.remarks, 174.1, 1.1, 15.1, 4.5, {kGulim, remarksPoints(line.remarks), false}));
    return band;
}

ReportBand closingBand()
{
    // The rule is 189.4 mm wide, the remarks cell's right edge (173.3 + 16.1), and sits at the
    // band's top.
    return {QStringLiteral("closing"), 5.6, {box("rule", 0.0, 0.0, 189.4, 0.3)}};
}

ReportBand footerBand(const OrderListRow &order, double width)
{
    // Repeats the sheet title under the notice, so every page of a section carries that section's
    // shop name.
    ReportBand band{QStringLiteral("footer"), 13.8, {}};
    band.items << text("notice", closingNotice(), 1.3, 1.3, 147.1, 4.2, {kGulim, 9, false})
               << text("footerTitle", sheetTitle(order), 0, 5.3, width, 7.9, {kGulimChe, 22, true}, Qt::AlignHCenter);
    return band;
}

// Right of the notice, and in the corner right of the footer's title: a
// 30-byte shop name in 22 pt 굴림체 ends 170.7 mm from the band's left.
QList<ReportItem> pageMarks(const QString &orderNumber, int page, int pages)
{
    // Both marks are right-aligned to 190 mm (149 + 41 and 171 + 19), the band's right edge on A4
    // with 10 mm margins.
    const ReportFont small{kGulim, 8, false};
    return {
        transparent(text("orderNumber", orderNumberMark(orderNumber), 149.0, 1.3, 41.0, 4.2, small, Qt::AlignRight)),
        transparent(text("pageNumber", pageMark(page, pages), 171.0, 8.6, 19.0, 4.2, small, Qt::AlignRight))};
}

void addSection(BandedReport &report, const Section &section, double width)
{
    // For the first section no page is open and this does nothing.
    report.endPage(); // each section from a new page
    // Set only after the previous page is closed; set earlier, the last page of the previous
    // section would get this section's footer.
    report.setPageFooter(footerBand(section.header, width));
    report.add(headerBand(section.header, width));
    int counter = 1; // reset for every section
    // A section without lines gets a single row numbered 1 with empty cells.
    if (section.lines.isEmpty()) {
        // No line: one empty numbered row, no column titles.
        report.add(lineBand(counter, Line{}));
    } else {
        report.add(titleBand());
        for (const Line &line : section.lines)
            report.add(lineBand(counter++, line));
    }
    // The closing rule may land alone on a new page when the last row fills the page.
    report.add(closingBand());
}

} // namespace

QString sheetTitle(const OrderListRow &order)
{
    return order.shopName + QStringLiteral(" [주문서]");
}

QString plainTotal(const QString &qnty)
{
    // "1,234" gives "1234" and " 12 " gives "12"; "" or "abc" fails to parse and gives "0".
    QString digits = qnty.trimmed();
    digits.remove(QLatin1Char(','));
    bool ok = false;
    const qlonglong value = digits.toLongLong(&ok);
    return QString::number(ok ? value : 0);
}

double titlePoints(const QString &title)
{
    // CP949 takes two bytes per Hangul syllable, so 22 syllables (44 bytes) keep 12 pt and 23 (46
    // bytes) drop to 9 pt.
    return Cp949::byteLength(title) > 45 ? 9 : 12;
}

double remarksPoints(const QString &remarks)
{
    // Three Hangul syllables (6 bytes) keep 11 pt; a fourth drops it to 8 pt.
    return Cp949::byteLength(remarks) > 6 ? 8 : 11;
}

QString orderNumberMark(const QString &orderNumber)
{
    return QStringLiteral("주문번호 ") + orderNumber;
}

QString pageMark(int page, int pages)
{
    return QStringLiteral("page %1 / %2").arg(page).arg(pages);
}

ReportLayout layout(const QList<Section> &sections)
{
    // An empty list lays out one default section: one page with empty header texts, one empty
    // numbered row and the footer.
    if (sections.isEmpty())
        return layout({Section{}});
    BandedReport report(reportTitle());
    const double width = report.bandWidthMm();
    // Every page, whatever its section, is stamped with the first section's order number.
    const QString orderNumber = sections.first().header.orderNumber;
    // The lambda holds its own copy of the number, and the page count covers every section of the
    // report.
    report.setPageStamp([orderNumber](int page, int pages) { return pageMarks(orderNumber, page, pages); });
    for (const Section &section : sections)
        addSection(report, section, width);
    return report.finish();
}

ReportLayout layout(const OrderListRow &order, const QList<Line> &lines)
{
    // One section for the whole order.
    return layout({Section{order, lines}});
}

} // namespace OrderSheet
