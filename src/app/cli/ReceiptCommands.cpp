/*
 * Runs the confirm and poll commands. confirm takes a single or batch path. The single path checks
 * the password in a statement of its own before the write, then lets OrderBatch::confirmOne decide
 * the outcome and maps it to printed output and an exit code. poll claims the --fax numbers, or
 * the numbers registered on this machine, and lists today's waiting orders through
 * listForAllowedNumbers. It prints what was allowed and exits 2 when any number was skipped.
 */
#include "ReceiptCommands.h"

#include "AppError.h"
#include "BatchOptions.h"
#include "CliOutput.h"
#include "CliSupport.h"
#include "batch/OrderBatch.h"
#include "config/AppConfig.h"
#include "db/DbConnection.h"
#include "db/StatementBuilder.h"
#include "receipt/NewOrderPoll.h"
#include "receipt/ReceiptConfirmation.h"

#include <QTime>
#include <cstdio>

namespace {

// Confirms every order the batch options name and reports one line per order.
int confirmBatch(const QCommandLineParser &parser)
{
    try {
        BatchOptions::Request request;
        // The second argument is true here but false in print and export; read returns a
        // non-negative code to stop.
        if (int code = BatchOptions::read(parser, true, request); code >= 0)
            return code;
        DbConnection db(AppConfig::load().database);
        DbConnection::CommandDeadline bound(db); // the whole command, not each statement
        const QList<OrderKey> orders = BatchOptions::orders(db, request);
        // The time is read once, so every order of the batch gets the same time of receipt.
        return BatchOptions::report(OrderBatch::confirm(db, orders, QTime::currentTime()), request);
    } catch (const AppError &error) {
        return Cli::failed(error);
    }
}

} // namespace

int runConfirmCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Confirms receipt of one order: all its lines waiting for this client, whatever\n"
                       "their shop code, become delivered with the time of receipt. Prints how many\n"
                       "lines changed (0 when none was waiting any more). An order that does not exist,\n"
                       "or a shop code that is none of the order's, fails (exit 1) and changes nothing.\n"
                       "With several --order values or --waiting, confirms each order in turn and prints one\n"
                       "line per order: order, fax, outcome (changed, already-done, failed, unknown), detail\n"
                       "(lines changed, the state found, or the message); exits 1 when any failed.\n")
        + BatchOptions::passwordRuleHelp());
    parser.addOption({QStringLiteral("fax"),
                      QStringLiteral("Receiving fax number (one for all orders, or one per --order)."),
                      QStringLiteral("NUMBER")});
    parser.addOption({QStringLiteral("shop-code"),
                      QStringLiteral("Shop code: one of the order's (one per --order, in the same order)."),
                      QStringLiteral("CODE")});
    parser.addOption(
        {QStringLiteral("order"), QStringLiteral("Order number (repeatable: a batch)."), QStringLiteral("NUMBER")});
    BatchOptions::add(parser);
    if (int code = Cli::parse(parser, arguments, QStringLiteral("confirm"), BatchOptions::repeatable()); code >= 0)
        return code;
    if (BatchOptions::isBatch(parser))
        return confirmBatch(parser);
    if (int code = BatchOptions::refuseRepeated(parser); code >= 0)
        return code;
    // The group is set to an empty ShopGroup so that key.group is engaged and optionText can write
    // the shop code into it.
    OrderKey key{QString(), QString(), ShopGroup()};
    // The check stops at the first refused option, so a refused --shop-code prints its message and
    // --order is not examined.
    if (!Cli::optionText(parser, QStringLiteral("shop-code"), key.group->shopCode)
        || !Cli::optionText(parser, QStringLiteral("order"), key.orderNumber))
        return Cli::kRefused;
    if (parser.value(QStringLiteral("fax")).trimmed().isEmpty() || key.group->shopCode.isEmpty()
        || key.orderNumber.isEmpty()) {
        printError(QStringLiteral("--fax, --shop-code, --order 를 모두 입력하세요."));
        return Cli::kRefused;
    }
    // Cleaning happens only after all three options are known to be present, so a missing option
    // gets the combined message first.
    key.faxNumber = Cli::cleanFaxNumber(parser.value(QStringLiteral("fax")));
    if (key.faxNumber.isEmpty())
        return Cli::kRefused;
    try {
        const QList<NumberAccess::Claim> claims =
            Cli::orderClaims({parser.value(QStringLiteral("fax"))}, {key.faxNumber});
        DbConnection db(AppConfig::load().database);
        DbConnection::CommandDeadline bound(db); // the whole command, not each statement
        // A write cannot wait for the check's answer in the same round trip.
        bool skipped = false;
        // An empty list means the one claimed number was refused, and allowedNumbers has already
        // printed why; nothing is written.
        if (Cli::allowedNumbers(db, claims, skipped).isEmpty())
            return Cli::kRefused;
        // The batch's outcome for one order: the same rules, one answer.
        const OrderBatch::Result result = OrderBatch::confirmOne(db, key, QTime::currentTime());
        // Changed prints the detail, which the help calls the number of lines changed. AlreadyDone
        // and Done print 0, because nothing was waiting any more. Failed and Unknown fall through
        // and print the detail as an error with exit 1.
        switch (result.outcome) {
        case OrderBatch::Outcome::Changed: std::printf("%s\n", qPrintable(result.detail)); return Cli::kDone;
        case OrderBatch::Outcome::AlreadyDone:
        case OrderBatch::Outcome::Done: std::printf("0\n"); return Cli::kDone;
        case OrderBatch::Outcome::Failed:
        case OrderBatch::Outcome::Unknown: break;
        }
        printError(result.detail);
        return Cli::kFailed;
    } catch (const AppError &error) {
        return Cli::failed(error);
    }
}

// Lists today's waiting order numbers for the allowed fax numbers, one per line.
int runPollCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Prints the order numbers of today's orders that wait for this client, one per line.\n"
                       "Without --fax, the numbers registered on this machine are looked at. A number is\n"
                       "looked at only when its password is its account's: give --fax NUMBER(PASSWORD), or a\n"
                       "bare NUMBER this machine registered with the right password. Any other number is\n"
                       "skipped with a message, and the exit status is 2."));
    parser.addOption({QStringLiteral("fax"), QStringLiteral("Receiving fax number (repeatable, at most 20)."),
                      QStringLiteral("NUMBER")});
    if (int code = Cli::parse(parser, arguments, QStringLiteral("poll"), {QStringLiteral("fax")}); code >= 0)
        return code;
    try {
        // faxClaims prints its own message when the numbers cannot be used; an AppError from the
        // settings file goes to the handler.
        const QList<NumberAccess::Claim> claims = Cli::faxClaims(parser);
        if (claims.isEmpty())
            return Cli::kRefused;
        DbConnection db(AppConfig::load().database);
        DbConnection::CommandDeadline bound(db); // the whole command, not each statement
        bool skipped = false;
        // The date is read once before the builder is made, so a rerun without a refused number
        // uses the same day.
        const QDate today = QDate::currentDate();
        const auto build = [&](StatementBuilder &poll, const QStringList &numbers) {
            NewOrderPoll::build(poll, FaxChoice::allOf(numbers), today);
        };
        ResultSet rows;
        // Empty means no number passed its password check; otherwise the rows hold only allowed
        // numbers.
        if (Cli::listForAllowedNumbers(db, claims, build, rows, skipped).isEmpty())
            return Cli::kRefused;
        for (const WaitingOrder &order : NewOrderPoll::ordersIn(rows))
            printRow({order.orderNumber});
        // Orders of allowed numbers are still printed when another number was skipped, but the
        // exit code signals the skip.
        return skipped ? Cli::kRefused : Cli::kDone;
    } catch (const AppError &error) {
        return Cli::failed(error);
    }
}
