/*
 * Turns a list of order keys into either one combined printed report or one workbook file per
 * order, recording one Result per key in the order given. orderSheets looks each order up and lays
 * out its sheet, then joined puts the pages of every found order into one report. exportWorkbooks
 * first counts the orders per fax number, so workbookPath can give each order its own file name
 * when a number repeats. An AppError for one order becomes that order's Failed result, and the
 * loop goes on with the next.
 */
#include "BatchOutput.h"

#include "AppError.h"
#include "OutputRefused.h"
#include "db/DbConnection.h"
#include "orders/OrderSearch.h"
#include "output/OrderSheet.h"
#include "output/OrderSpreadsheet.h"
#include "output/SafeFile.h"
#include "output/SheetSections.h"
#include "output/WorkbookFile.h"
#include "output/xls/Sheet.h"
#include "text/MessageText.h"

#include <QDir>
#include <QHash>

namespace BatchOutput {

using OrderBatch::Outcome;
using OrderBatch::Result;

ReportLayout joined(const QList<ReportLayout> &reports)
{
    ReportLayout all;
    // With no reports the result is a default ReportLayout with no pages; otherwise the title and
    // paper size come from the first report only, and the pages of all reports are appended in
    // order.
    if (!reports.isEmpty()) {
        all.title = reports.first().title;
        all.paperMm = reports.first().paperMm;
    }
    for (const ReportLayout &r : reports)
        all.pages += r.pages;
    return all;
}

Sheets orderSheets(DbConnection &db, const QList<OrderKey> &orders)
{
    Sheets sheets;
    QList<ReportLayout> reports;
    for (const OrderKey &order : orders) {
        const OrderKey &key = order;
        try {
            // A missing row gives a Failed result rather than an exception, so the loop continues
            // and nothing is added to the report for that order.
            const std::optional<OrderListRow> row = OrderSearch::findOrder(db, order);
            if (!row) {
                sheets.results << Result{key, Outcome::Failed, OrderBatch::missingOrderMessage(key)};
                continue;
            }
            // Done is recorded only after the sections are read and laid out; if either step
            // throws, no report is added and the catch records Failed.
            reports << OrderSheet::layout(SheetSections::read(db, *row));
            sheets.results << Result{key, Outcome::Done, {}};
        } catch (const AppError &error) {
            sheets.results << Result{key, Outcome::Failed, error.message()};
        }
    }
    sheets.report = joined(reports);
    return sheets;
}

QString workbookPath(const QString &folder, const OrderKey &order, bool severalOfItsNumber)
{
    const QString single = WorkbookFile::pathFor(folder, order.faxNumber);
    if (!severalOfItsNumber)
        return single;
    // Each character must be an ASCII letter, a digit (QChar::isDigit also accepts non-ASCII
    // decimal digits) or a hyphen; e.g. "A-12" gives "<fax>_A-12.xls", while "A/12" is refused
    // before any path is built.
    for (const QChar c : order.orderNumber) {
        if (!(c.isDigit() || (c.unicode() < 0x80 && c.isLetter()) || c == QLatin1Char('-')))
            throw OutputRefused(QStringLiteral("주문번호 %1 은(는) 파일 이름에 쓸 수 없습니다.")
                                    .arg(shownInMessage(order.orderNumber)));
    }
    // An empty number passes the character loop untouched, so it is refused separately.
    if (order.orderNumber.isEmpty())
        throw OutputRefused(QStringLiteral("주문번호가 비어 있습니다."));
    return QDir(folder).filePath(order.faxNumber + QLatin1Char('_') + order.orderNumber + QStringLiteral(".xls"));
}

QList<Result> exportWorkbooks(DbConnection &db, const QList<OrderKey> &orders, const QString &folder)
{
    // The count covers the whole batch before anything is written: for fax numbers X, X, Y, X
    // counts 2, so both X orders get the "<fax>_<order>" name and Y keeps the single-order name.
    QHash<QString, int> perNumber;
    for (const OrderKey &order : orders)
        ++perNumber[order.faxNumber];
    QList<Result> results;
    for (const OrderKey &order : orders) {
        const OrderKey &key = order;
        try {
            const QString path = workbookPath(folder, order, perNumber.value(order.faxNumber) > 1);
            // The path is built and checked before the order is looked up, so a refusal here fails
            // the order without reaching the database.
            SafeFile::checkTarget(path);
            if (!OrderSearch::findOrder(db, order)) {
                results << Result{key, Outcome::Failed, OrderBatch::missingOrderMessage(key)};
                continue;
            }
            WorkbookFile::save(OrderSpreadsheet::build(db, order), path);
            // The detail of a Done result is the path that was written.
            results << Result{key, Outcome::Done, path};
        } catch (const AppError &error) {
            results << Result{key, Outcome::Failed, error.message()};
        }
    }
    return results;
}

} // namespace BatchOutput
