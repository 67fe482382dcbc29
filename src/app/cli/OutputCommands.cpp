#include "OutputCommands.h"

#include "CliOutput.h"
#include "CliSupport.h"
#include "db/DbConnection.h"
#include "config/AppConfig.h"
#include "AppError.h"
#include "orders/OrderListRow.h"
#include "orders/OrderSearch.h"
#include "output/OrderLinesQuery.h"
#include "output/OrderSheet.h"
#include "output/OrderSpreadsheet.h"
#include "output/WorkbookFile.h"
#include "PdfWriterLocation.h"
#include "PdfWriterModule.h"

#include <QFile>
#include <QFileInfo>
#include <QLibrary>

namespace {

// The PDF writer lives in a module of its own, loaded only here.
QString writePdf(const ReportLayout &layout, const QString &path)
{
    QLibrary module(pdfWriterModulePath());
    auto write = reinterpret_cast<WriteReportPdfFunction>(module.resolve(kWriteReportPdfSymbol));
    if (!write)
        return QStringLiteral("PDF 작성 모듈을 불러올 수 없습니다: %1").arg(module.errorString());
    return write(layout, path);
}

// The list row and the lines of one order; false (with a message) when there is no such order.
bool loadOrder(DbConnection &db, const QString &fax, const QString &jpno, OrderListRow &order)
{
    if (!OrderSearch::openOrder(db.orderList, fax, jpno)) {
        printError(QStringLiteral("%1 번호로 받은 주문 %2 이(가) 없습니다.").arg(fax, jpno));
        return false;
    }
    order = OrderListRow::fromQuery(db.orderList);
    OrderLinesQuery::open(db.outputLines, {order.jpno, order.jktel, order.jkcode, order.jkfcode});
    return true;
}

} // namespace

int runPrintCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes the order sheet of one order to a PDF file, as the print command lays it out.\n"
        "Nothing is confirmed."));
    parser.addOption({QStringLiteral("fax"), QStringLiteral("Receiving fax number."), QStringLiteral("NUMBER")});
    parser.addOption({QStringLiteral("order"), QStringLiteral("Order number."), QStringLiteral("NUMBER")});
    parser.addOption({QStringLiteral("pdf"), QStringLiteral("PDF file to write."), QStringLiteral("FILE")});
    if (int code = Cli::parse(parser, arguments, QStringLiteral("print")); code >= 0)
        return code;
    const QString fax = parser.value(QStringLiteral("fax")), jpno = parser.value(QStringLiteral("order")),
                  pdf = parser.value(QStringLiteral("pdf"));
    if (fax.isEmpty() || jpno.isEmpty() || pdf.isEmpty()) {
        printError(QStringLiteral("--fax, --order, --pdf 를 모두 입력하세요."));
        return Cli::kRefused;
    }
    try {
        DbConnection db(AppConfig::load().database);
        OrderListRow order;
        if (!loadOrder(db, fax, jpno, order))
            return Cli::kRefused;
        const QString error = writePdf(OrderSheet::layout(order, OrderSheet::readLines(db.outputLines)), pdf);
        if (!error.isEmpty()) {
            printError(error);
            return Cli::kFailed;
        }
        return Cli::kDone;
    } catch (const AppError &error) {
        printError(error.message());
        return Cli::kFailed;
    }
}

int runExportCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes one order as an Excel 97-2003 workbook (.xls), as the Excel command lays it out,\n"
        "by default to the export folder as <fax number>.xls. Nothing is confirmed and no\n"
        "folder is opened."));
    parser.addOption({QStringLiteral("fax"), QStringLiteral("Receiving fax number."), QStringLiteral("NUMBER")});
    parser.addOption({QStringLiteral("order"), QStringLiteral("Order number."), QStringLiteral("NUMBER")});
    parser.addOption({QStringLiteral("out"), QStringLiteral("Workbook file to write."), QStringLiteral("FILE")});
    if (int code = Cli::parse(parser, arguments, QStringLiteral("export")); code >= 0)
        return code;
    const QString fax = parser.value(QStringLiteral("fax")), jpno = parser.value(QStringLiteral("order"));
    if (fax.isEmpty() || jpno.isEmpty()) {
        printError(QStringLiteral("--fax 와 --order 를 모두 입력하세요."));
        return Cli::kRefused;
    }
    try {
        const AppConfig config = AppConfig::load();
        const QString out = parser.isSet(QStringLiteral("out")) ? parser.value(QStringLiteral("out"))
                                                                : WorkbookFile::pathFor(config.exportFolder, fax);
        DbConnection db(config.database);
        const Sheet sheet = OrderSpreadsheet::build(db, jpno, fax);
        WorkbookFile::save(sheet, out);
        printRow({out});
        return Cli::kDone;
    } catch (const AppError &error) {
        printError(error.message());
        return Cli::kFailed;
    }
}
