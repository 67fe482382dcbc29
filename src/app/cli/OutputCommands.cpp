/*
 * Runs the print and export commands. Each parses its options, then takes the batch path (several
 * --order values or --waiting, handled through BatchOptions) or the single-order path. The single
 * path cleans the fax number, builds its claim, checks the target file, and opens the database
 * under one deadline for the whole command. Then findOrder checks the password and reads the order
 * in one round trip, and the PDF module or the workbook writer produces the file. OutputRefused
 * ends in exit 2, and any other AppError goes to Cli::failed.
 */
#include "OutputCommands.h"

#include "AppError.h"
#include "BatchOptions.h"
#include "CliOutput.h"
#include "CliSupport.h"
#include "OutputRefused.h"
#include "PdfWriterLocation.h"
#include "PdfWriterModule.h"
#include "batch/BatchOutput.h"
#include "config/AppConfig.h"
#include "db/DbConnection.h"
#include "db/StatementBuilder.h"
#include "orders/OrderListRow.h"
#include "orders/OrderSearch.h"
#include "output/OrderSheet.h"
#include "output/OrderSpreadsheet.h"
#include "output/SafeFile.h"
#include "output/SheetSections.h"
#include "output/WorkbookFile.h"
#include "text/MessageText.h"

#include <QFile>
#include <QFileInfo>
#include <QLibrary>

namespace {

// The PDF writer lives in a module of its own, loaded only here.
QString writePdf(const ReportLayout &layout, const QString &path)
{
    // resolve loads the module when needed and yields null when the file or the symbol is missing.
    // That case is returned as error text rather than thrown, so callers handle it like any failed
    // write.
    QLibrary module(pdfWriterModulePath());
    auto write = reinterpret_cast<WriteReportPdfFunction>(module.resolve(kWriteReportPdfSymbol));
    if (!write)
        return QStringLiteral("PDF 작성 모듈을 불러올 수 없습니다: %1").arg(module.errorString());
    // An empty text means success; both callers test isEmpty, and any other text is shown as the
    // failure.
    return write(layout, path);
}

// The order's list row, read with the password check of its fax number in
// the same round trip; none (with a message) when the number is left out
// for its password or there is no such order.
std::optional<OrderListRow> findOrder(DbConnection &db, const QList<NumberAccess::Claim> &claims, const OrderKey &order)
{
    // skipped is required by the call but not read here: with one claim, a refused number already
    // leaves the allowed list empty, and the message has been printed.
    bool skipped = false;
    ResultSet rows;
    // The numbers argument is ignored because the order key already names its fax number; the
    // statement reads that one order whatever list it is given.
    const auto build = [&](StatementBuilder &list, const QStringList &) { OrderSearch::buildOrder(list, order); };
    // An empty result means the number's password was refused, and the message was printed inside
    // the call.
    if (Cli::listForAllowedNumbers(db, claims, build, rows, skipped).isEmpty())
        return std::nullopt;
    // No rows after an accepted password means no such order on that number, which is reported
    // below as a refusal.
    const QList<OrderListRow> found = OrderListRow::fromResult(rows);
    if (!found.isEmpty())
        return found.first();
    printError(QStringLiteral("%1 번호로 받은 주문 %2 이(가) 없습니다.")
                   .arg(shownInMessage(order.faxNumber), shownInMessage(order.orderNumber)));
    return std::nullopt;
}

// Writes every found order into one PDF file and reports one line per order through
// BatchOptions::report, which also decides the exit code.
int printBatch(const QCommandLineParser &parser, const QString &pdf)
{
    try {
        BatchOptions::Request request;
        // read returns a non-negative exit code when the batch options are refused; -1 means go
        // on.
        if (int code = BatchOptions::read(parser, false, request); code >= 0)
            return code;
        // The target is checked before the configuration and the database are touched, so a
        // refused path costs no connection.
        SafeFile::checkTarget(pdf);
        DbConnection db(AppConfig::load().database);
        // The deadline object lives until the function returns, so every statement of the batch
        // shares one time limit.
        DbConnection::CommandDeadline bound(db); // the whole command, not each statement
        const QList<OrderKey> orders = BatchOptions::orders(db, request);
        BatchOutput::Sheets sheets = BatchOutput::orderSheets(db, orders);
        // With no pages nothing is written, and the results are reported as orderSheets left them.
        if (!sheets.report.pages.isEmpty()) {
            const QString error = writePdf(sheets.report, pdf);
            for (OrderBatch::Result &r : sheets.results) {
                // Only orders whose sheet made it into the layout are rewritten. If orders A and B
                // were laid out and C failed while reading, a PDF error turns A and B into Failed
                // with that error's text, while C keeps its own detail.
                if (r.outcome != OrderBatch::Outcome::Done)
                    continue;
                r.outcome = error.isEmpty() ? OrderBatch::Outcome::Done : OrderBatch::Outcome::Failed;
                r.detail = error.isEmpty() ? pdf : error;
            }
        }
        return BatchOptions::report(sheets.results, request);
    } catch (const OutputRefused &refusal) {
        printError(refusal.message());
        return Cli::kRefused;
    } catch (const AppError &error) {
        return Cli::failed(error);
    }
}

// Exports each order of a batch to its own workbook in the configured export folder.
int exportBatch(const QCommandLineParser &parser)
{
    // A single --out file cannot hold several workbooks, so it is refused before anything is read.
    if (parser.isSet(QStringLiteral("out"))) {
        printError(QStringLiteral(
            "--out 은(는) 주문 하나에만 씁니다. 여러 주문은 내보내기 폴더에 주문마다 한 파일로 씁니다."));
        return Cli::kRefused;
    }
    try {
        BatchOptions::Request request;
        if (int code = BatchOptions::read(parser, false, request); code >= 0)
            return code;
        // The configuration is loaded once and serves both the database settings and the export
        // folder.
        const AppConfig config = AppConfig::load();
        DbConnection db(config.database);
        DbConnection::CommandDeadline bound(db); // the whole command, not each statement
        const QList<OrderKey> orders = BatchOptions::orders(db, request);
        return BatchOptions::report(BatchOutput::exportWorkbooks(db, orders, config.exportFolder), request);
    } catch (const AppError &error) {
        return Cli::failed(error);
    }
}

} // namespace

// Parses the print options, then either runs a batch into one PDF or writes one order's sheet.
// Exit codes follow Cli: 0 done, 1 failed write or database error, 2 refused input or refused
// number.
int runPrintCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes the order sheet of one order to a PDF file, as the print command lays it out.\n"
                       "Nothing is confirmed. With several --order values or --waiting, one PDF holds every\n"
                       "order found, each from a new page, and one line per order tells order, fax, outcome\n"
                       "(done or failed) and detail; exits 1 when any failed.\n")
        + BatchOptions::passwordRuleHelp());
    parser.addOption({QStringLiteral("fax"),
                      QStringLiteral("Receiving fax number (one for all orders, or one per --order)."),
                      QStringLiteral("NUMBER")});
    parser.addOption(
        {QStringLiteral("order"), QStringLiteral("Order number (repeatable: a batch)."), QStringLiteral("NUMBER")});
    parser.addOption({QStringLiteral("pdf"),
                      QStringLiteral("PDF file to write (- for standard output, one order only)."),
                      QStringLiteral("FILE")});
    BatchOptions::add(parser);
    if (int code = Cli::parse(parser, arguments, QStringLiteral("print"), BatchOptions::repeatable()); code >= 0)
        return code;
    if (BatchOptions::isBatch(parser)) {
        // The batch has no default file, so an empty --pdf is refused here rather than in
        // printBatch.
        if (parser.value(QStringLiteral("pdf")).isEmpty()) {
            printError(QStringLiteral("--pdf 를 입력하세요."));
            return Cli::kRefused;
        }
        // Its lines of outcomes go to standard output.
        if (SafeFile::isStandardOutput(parser.value(QStringLiteral("pdf")))) {
            printError(QStringLiteral(
                "여러 주문의 print 는 --pdf - (표준 출력)를 쓸 수 없습니다: 주문마다 결과 줄을 출력합니다."));
            return Cli::kRefused;
        }
        return printBatch(parser, parser.value(QStringLiteral("pdf")));
    }
    // In the single-order path no option may repeat, since each value names the one order.
    if (int code = BatchOptions::refuseRepeated(parser); code >= 0)
        return code;
    QString orderNumber;
    if (!Cli::optionText(parser, QStringLiteral("order"), orderNumber))
        return Cli::kRefused;
    const QString pdf = parser.value(QStringLiteral("pdf"));
    // The fax is tested trimmed before cleaning, so a blank value gets this message naming all
    // three options; cleanFaxNumber prints its own message for other refusals.
    if (parser.value(QStringLiteral("fax")).trimmed().isEmpty() || orderNumber.isEmpty() || pdf.isEmpty()) {
        printError(QStringLiteral("--fax, --order, --pdf 를 모두 입력하세요."));
        return Cli::kRefused;
    }
    const QString fax = Cli::cleanFaxNumber(parser.value(QStringLiteral("fax")));
    if (fax.isEmpty())
        return Cli::kRefused;
    try {
        SafeFile::checkTarget(pdf);
        // The typed value may carry "(password)", and the cleaned number is its match. orderClaims
        // may throw AppError when the machine settings file cannot be read, which the handler
        // below catches.
        const QList<NumberAccess::Claim> claims = Cli::orderClaims({parser.value(QStringLiteral("fax"))}, {fax});
        DbConnection db(AppConfig::load().database);
        DbConnection::CommandDeadline bound(db); // the whole command, not each statement
        const std::optional<OrderListRow> order = findOrder(db, claims, {orderNumber, fax, std::nullopt});
        // findOrder has already printed why, so the refusal code is returned without another
        // message.
        if (!order)
            return Cli::kRefused;
        const QString error = writePdf(OrderSheet::layout(SheetSections::read(db, *order)), pdf);
        if (!error.isEmpty()) {
            printError(error);
            return Cli::kFailed;
        }
        return Cli::kDone;
    } catch (const OutputRefused &refusal) {
        printError(refusal.message());
        return Cli::kRefused;
    } catch (const AppError &error) {
        return Cli::failed(error);
    }
}

// Parses the export options, then runs a batch into the export folder or writes one order's
// workbook to --out or the default path.
int runExportCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes one order as an Excel 97-2003 workbook (.xls), as the Excel command lays it out,\n"
                       "by default to the export folder as <fax number>.xls. Nothing is confirmed and no\n"
                       "folder is opened. With several --order values or --waiting, one workbook per order\n"
                       "goes to the export folder (<fax number>_<order number>.xls when the batch holds\n"
                       "several orders of a number), and one line per order tells order, fax, outcome (done\n"
                       "or failed) and detail (the file, or the message); exits 1 when any failed.\n")
        + BatchOptions::passwordRuleHelp());
    parser.addOption({QStringLiteral("fax"),
                      QStringLiteral("Receiving fax number (one for all orders, or one per --order)."),
                      QStringLiteral("NUMBER")});
    parser.addOption(
        {QStringLiteral("order"), QStringLiteral("Order number (repeatable: a batch)."), QStringLiteral("NUMBER")});
    parser.addOption({QStringLiteral("out"),
                      QStringLiteral("Workbook file to write (one order only; - for standard output)."),
                      QStringLiteral("FILE")});
    BatchOptions::add(parser);
    if (int code = Cli::parse(parser, arguments, QStringLiteral("export"), BatchOptions::repeatable()); code >= 0)
        return code;
    if (BatchOptions::isBatch(parser))
        return exportBatch(parser);
    if (int code = BatchOptions::refuseRepeated(parser); code >= 0)
        return code;
    QString orderNumber;
    if (!Cli::optionText(parser, QStringLiteral("order"), orderNumber))
        return Cli::kRefused;
    if (parser.value(QStringLiteral("fax")).trimmed().isEmpty() || orderNumber.isEmpty()) {
        printError(QStringLiteral("--fax 와 --order 를 모두 입력하세요."));
        return Cli::kRefused;
    }
    // isSet separates an empty --out, which is refused, from no --out at all, which picks the
    // default path below.
    if (parser.isSet(QStringLiteral("out")) && parser.value(QStringLiteral("out")).isEmpty()) {
        printError(QStringLiteral("--out 에 빈 파일 이름은 쓸 수 없습니다. 표준 출력에는 - 를 쓰세요."));
        return Cli::kRefused;
    }
    const QString fax = Cli::cleanFaxNumber(parser.value(QStringLiteral("fax")));
    if (fax.isEmpty())
        return Cli::kRefused;
    try {
        const AppConfig config = AppConfig::load();
        // Without --out the file goes to the export folder, named after the cleaned fax number as
        // in the help's <fax number>.xls.
        const QString out = parser.isSet(QStringLiteral("out")) ? parser.value(QStringLiteral("out"))
                                                                : WorkbookFile::pathFor(config.exportFolder, fax);
        // The target is checked before the database is opened, so a refused path stops the command
        // early.
        SafeFile::checkTarget(out);
        const QList<NumberAccess::Claim> claims = Cli::orderClaims({parser.value(QStringLiteral("fax"))}, {fax});
        DbConnection db(config.database);
        DbConnection::CommandDeadline bound(db); // the whole command, not each statement
        const OrderKey order{orderNumber, fax, std::nullopt};
        // Only existence and the password are checked here; the returned row is dropped, and the
        // sheet is built from the key itself.
        if (!findOrder(db, claims, order))
            return Cli::kRefused;
        const Sheet sheet = OrderSpreadsheet::build(db, order);
        WorkbookFile::save(sheet, out);
        // With "-" nothing else may reach standard output, or the workbook bytes would be mixed
        // with the path.
        if (!SafeFile::isStandardOutput(out))
            printRow({out}); // where it went; with "-" standard output holds the workbook alone
        return Cli::kDone;
    } catch (const OutputRefused &refusal) {
        printError(refusal.message());
        return Cli::kRefused;
    } catch (const AppError &error) {
        return Cli::failed(error);
    }
}
