#include "BatchOutput.h"

#include "AppError.h"
#include "db/DbConnection.h"
#include "orders/OrderSearch.h"
#include "output/OrderSheet.h"
#include "output/OrderSpreadsheet.h"
#include "output/OutputRefused.h"
#include "output/SafeFile.h"
#include "output/SheetSections.h"
#include "output/WorkbookFile.h"
#include "output/xls/Sheet.h"

#include <QDir>
#include <QHash>

namespace BatchOutput {

using OrderBatch::Key;
using OrderBatch::Outcome;
using OrderBatch::Result;

ReportLayout joined(const QList<ReportLayout> &reports)
{
    ReportLayout all;
    if (!reports.isEmpty()) {
        all.title = reports.first().title;
        all.paperMm = reports.first().paperMm;
    }
    for (const ReportLayout &r : reports)
        all.pages += r.pages;
    return all;
}

Sheets orderSheets(DbConnection &db, const QList<Key> &orders)
{
    Sheets sheets;
    QList<ReportLayout> reports;
    for (const Key &key : orders) {
        try {
            if (!OrderSearch::openOrder(db.orderList, key.jktel, key.jpno)) {
                sheets.results << Result{key, Outcome::Failed, OrderBatch::missingOrderMessage(key)};
                continue;
            }
            const OrderListRow row = OrderListRow::fromQuery(db.orderList);
            reports << OrderSheet::layout(SheetSections::read(db, row));
            sheets.results << Result{key, Outcome::Done, {}};
        } catch (const AppError &error) {
            sheets.results << Result{key, Outcome::Failed, error.message()};
        }
    }
    sheets.report = joined(reports);
    return sheets;
}

QString workbookPath(const QString &folder, const Key &order, bool severalOfItsNumber)
{
    const QString single = WorkbookFile::pathFor(folder, order.jktel);
    if (!severalOfItsNumber)
        return single;
    for (const QChar c : order.jpno) {
        if (!(c.isDigit() || (c.unicode() < 0x80 && c.isLetter()) || c == QLatin1Char('-')))
            throw OutputRefused(QStringLiteral("주문번호 %1 은(는) 파일 이름에 쓸 수 없습니다.").arg(order.jpno));
    }
    if (order.jpno.isEmpty())
        throw OutputRefused(QStringLiteral("주문번호가 비어 있습니다."));
    return QDir(folder).filePath(order.jktel + QLatin1Char('_') + order.jpno + QStringLiteral(".xls"));
}

QList<Result> exportWorkbooks(DbConnection &db, const QList<Key> &orders, const QString &folder)
{
    QHash<QString, int> perNumber;
    for (const Key &key : orders)
        ++perNumber[key.jktel];
    QList<Result> results;
    for (const Key &key : orders) {
        try {
            const QString path = workbookPath(folder, key, perNumber.value(key.jktel) > 1);
            SafeFile::checkTarget(path);
            if (!OrderSearch::openOrder(db.orderList, key.jktel, key.jpno)) {
                results << Result{key, Outcome::Failed, OrderBatch::missingOrderMessage(key)};
                continue;
            }
            WorkbookFile::save(OrderSpreadsheet::build(db, key.jpno, key.jktel), path);
            results << Result{key, Outcome::Done, path};
        } catch (const AppError &error) {
            results << Result{key, Outcome::Failed, error.message()};
        }
    }
    return results;
}

} // namespace BatchOutput
