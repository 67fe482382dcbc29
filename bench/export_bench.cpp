// Spreadsheet export of a 1,000-line and a 20-line order, from the queries to
// the closed file, beside the same workbook written as .xlsx by libxlsxwriter
// (the yardstick of a well-kept writer; used only here).
#include "BenchSupport.h"

#include "config/AppConfig.h"
#include "db/DbConnection.h"
#include "db/StatementBuilder.h"
#include "output/OrderSpreadsheet.h"
#include "output/WorkbookFile.h"
#include "output/xls/Sheet.h"

#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <cstdio>
#include <xlsxwriter.h>

namespace {

// Replaces order jpno of the fax 'BENCH' with `lines` generated lines, inserted 200 rows per
// statement: 1,000 lines take five statements, 20 lines take one.
void addOrder(DbConnection &db, const QString &jpno, int lines)
{
    StatementBuilder q;
    q.add(QStringLiteral("delete from jufax where jktel='BENCH' and jpno=:p"));
    q.setParam(QStringLiteral("p"), jpno);
    db.execute(q.statement());
    for (int start = 0; start < lines; start += 200) {
        q.clear();
        QString sql = QStringLiteral(
            "insert into jufax "
            "(jdate,jtime,jpno,jktel,jkcode,jkfcode,jkfname,jdname,jqnty,jcname,jsucost,jbigo,jisbn,jend) values ");
        for (int i = start; i < qMin(lines, start + 200); ++i) {
            sql += QStringLiteral("%1('2026.12.12','10:00',:p,'BENCH','%2','00001','벨모라','우리말 맞춤법 사전 "
                                  "제%3권',%4,'문학동네출판사저자명',15000,'%5','979%6','6')")
                       .arg(i > start ? QStringLiteral(",") : QString())
                       .arg(i < lines / 2 ? QStringLiteral("00001") : QStringLiteral("00002"))
                       .arg(i)
                       .arg(i % 40 + 1200)
                       .arg(i % 3 ? QString() : QStringLiteral("**반품불가요청"))
                       .arg(1000000000 + i);
        }
        q.add(sql);
        // The one :p parameter serves every row of the batch.
        q.setParam(QStringLiteral("p"), jpno);
        db.execute(q.statement());
    }
}

// The same sheet through libxlsxwriter.
void writeXlsx(const Sheet &sheet, const QString &path)
{
    // Writes the sheet's cells, merges, row heights, column widths and page breaks through
    // libxlsxwriter, so both writers get the same content.
    lxw_workbook *wb = workbook_new(path.toUtf8().constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    QHash<int, lxw_format *> formats;
    auto formatFor = [&](const Sheet::Style &st) {
        // Folds the style's fields into one integer. Styles giving the same key share one format,
        // so the workbook gets one format per distinct key.
        const int key = qHash(st.fontPoints) ^ (st.bold << 1) ^ (st.centred << 2) ^ (st.shrinkToFit << 3)
                        ^ (st.borders << 4) ^ (st.fill.has_value() << 5) ^ int(qHash(st.numberFormat) << 6);
        if (lxw_format *f = formats.value(key))
            return f;
        lxw_format *f = workbook_add_format(wb);
        format_set_font_name(f, "굴림");
        // A style without a positive size gets 14 points.
        format_set_font_size(f, st.fontPoints > 0 ? st.fontPoints : 14);
        if (st.bold)
            format_set_bold(f);
        if (st.centred)
            format_set_align(f, LXW_ALIGN_CENTER);
        if (st.shrinkToFit)
            format_set_shrink(f);
        if (st.borders)
            format_set_border(f, LXW_BORDER_THIN);
        if (st.fill)
            format_set_bg_color(f, *st.fill);
        if (!st.numberFormat.isEmpty())
            format_set_num_format(f, st.numberFormat.toUtf8().constData());
        formats.insert(key, f);
        return f;
    };
    for (auto it = sheet.cells().constBegin(); it != sheet.cells().constEnd(); ++it) {
        lxw_format *f = formatFor(it->style);
        const int r = it.key().first, c = it.key().second;
        // Doubles become numbers and strings become text; any other value becomes a blank cell
        // that still carries its format.
        if (it->value.typeId() == QMetaType::Double)
            worksheet_write_number(ws, r, c, it->value.toDouble(), f);
        else if (it->value.typeId() == QMetaType::QString)
            worksheet_write_string(ws, r, c, it->value.toString().toUtf8().constData(), f);
        else
            worksheet_write_blank(ws, r, c, f);
    }
    // Only merges across more than one column are written.
    for (const Sheet::Range &m : sheet.merges())
        if (m.col1 != m.col2)
            worksheet_merge_range(ws, m.row1, m.col1, m.row2, m.col2, "", nullptr);
    for (auto it = sheet.rowHeights().constBegin(); it != sheet.rowHeights().constEnd(); ++it)
        worksheet_set_row(ws, it.key(), it.value(), nullptr);
    for (auto it = sheet.columnWidths().constBegin(); it != sheet.columnWidths().constEnd(); ++it)
        worksheet_set_column(ws, it.key(), it.key(), it.value(), nullptr);
    std::vector<lxw_row_t> breaks(sheet.pageBreaks().begin(), sheet.pageBreaks().end());
    // libxlsxwriter reads the break rows up to a 0 entry, so the list ends with one.
    breaks.push_back(0);
    worksheet_set_h_pagebreaks(ws, breaks.data());
    // One point (1/72 inch) left and right; the negative top and bottom keep libxlsxwriter's
    // defaults.
    worksheet_set_margins(ws, 1 / 72.0, 1 / 72.0, -1, -1);
    worksheet_center_horizontally(ws);
    workbook_close(wb);
}

} // namespace

int main()
{
    DbConnection db(AppConfig::load().database);
    QTemporaryDir dir;
    std::printf("%-18s %12s %14s %7s %12s %14s\n", "export", "xls ms", "xlsx yardstick", "ratio", "xls write",
                "xlsx write");
    for (const auto &[jpno, lines] :
         {std::pair{QStringLiteral("B01000"), 1000}, std::pair{QStringLiteral("B00020"), 20}}) {
        addOrder(db, jpno, lines);
        // Both writers overwrite one file each on every run, so the sizes printed are those of the
        // last file written.
        const QString xls = dir.path() + QStringLiteral("/BENCH.xls"),
                      xlsx = dir.path() + QStringLiteral("/BENCH.xlsx");
        // Each figure is a median of 21 timed runs after one warm-up. The first two figures
        // include building the sheet from the queries; the last two time the writer alone, on a
        // sheet built once.
        const double ours = Bench::medianMs(21, [&] {
            WorkbookFile::save(OrderSpreadsheet::build(db, {jpno, QStringLiteral("BENCH"), std::nullopt}), xls);
        });
        const double yardstick = Bench::medianMs(21, [&] {
            writeXlsx(OrderSpreadsheet::build(db, {jpno, QStringLiteral("BENCH"), std::nullopt}), xlsx);
        });
        const Sheet sheet = OrderSpreadsheet::build(db, {jpno, QStringLiteral("BENCH"), std::nullopt});
        const double oursWrite = Bench::medianMs(21, [&] { WorkbookFile::save(sheet, xls); });
        const double theirsWrite = Bench::medianMs(21, [&] { writeXlsx(sheet, xlsx); });
        // The ratio is ours over the yardstick, so a value below 1 means the xls export was
        // faster. Sizes are whole KiB, rounded down.
        std::printf("%-18s %12.2f %14.2f %7.2f %12.2f %14.2f   (%lld / %lld KiB)\n",
                    qPrintable(QStringLiteral("%1 lines").arg(lines)), ours, yardstick, ours / yardstick, oursWrite,
                    theirsWrite, static_cast<long long>(QFileInfo(xls).size() / 1024),
                    static_cast<long long>(QFileInfo(xlsx).size() / 1024));
        Bench::tableRow(
            QStringLiteral("export of %1 lines, query to closed file ms (yardstick: libxlsxwriter .xlsx)").arg(lines),
            QString::number(ours, 'f', 2), QString::number(yardstick, 'f', 2));
    }
    std::printf("(medians of 21 runs; from the queries to the closed file; the write columns: the writer alone)\n");
    // Removes every line of the fax 'BENCH' left by both orders.
    Bench::execute(db, QStringLiteral("delete from jufax where jktel='BENCH'"));
    return 0;
}
