/*
 * Runs the search command. It reads and checks the date range and the shop text. It claims the fax
 * numbers and enforces the period limit, then lets listForAllowedNumbers run the search statement
 * only for the numbers whose password matches. The builder lambda rewrites request.fax for
 * whatever number list it receives, so a rerun without a refused number reuses the same request.
 * The output is a header line and one line per order, with exit 2 when any number was skipped.
 */
#include "SearchCommand.h"

#include "AppError.h"
#include "CliOutput.h"
#include "CliSupport.h"
#include "config/AppConfig.h"
#include "db/DbConnection.h"
#include "db/StatementBuilder.h"
#include "orders/OrderListRow.h"
#include "orders/OrderSearch.h"

#include <cstdio>

namespace {

// The format is exact, and an unset option gives an empty text, which yields an invalid date. A
// missing --from or --to is therefore refused like a malformed one.
bool parseDate(const QString &text, QDate &date)
{
    date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    return date.isValid();
}

} // namespace

int runSearchCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Lists the orders received on fax numbers from one date to another (at most 10 days),\n"
                       "newest first: a header line of field names, then one tab-separated line per order.\n"
                       "Without --fax, the numbers registered on this machine are searched; several --fax\n"
                       "search them all. A number is searched only when its password is its account's:\n"
                       "give --fax NUMBER(PASSWORD), or a bare NUMBER this machine registered with the right\n"
                       "password. Any other number is skipped with a message, and the exit status is 2."));
    parser.addOption({QStringLiteral("from"), QStringLiteral("First day."), QStringLiteral("YYYY-MM-DD")});
    parser.addOption({QStringLiteral("to"), QStringLiteral("Last day."), QStringLiteral("YYYY-MM-DD")});
    parser.addOption({QStringLiteral("fax"), QStringLiteral("Receiving fax number (repeatable, at most 20)."),
                      QStringLiteral("NUMBER")});
    parser.addOption(
        {QStringLiteral("shop"), QStringLiteral("Text the shop name must contain."), QStringLiteral("TEXT")});
    if (int code = Cli::parse(parser, arguments, QStringLiteral("search"), {QStringLiteral("fax")}); code >= 0)
        return code;

    OrderSearchRequest request;
    if (!parseDate(parser.value(QStringLiteral("from")), request.from)
        || !parseDate(parser.value(QStringLiteral("to")), request.to)) {
        printError(QStringLiteral("--from 와 --to 에 날짜를 YYYY-MM-DD 형식으로 입력하세요."));
        return Cli::kRefused;
    }
    // optionText trims the shop text and checks it against CP949, printing the option and
    // character when it is refused.
    if (!Cli::optionText(parser, QStringLiteral("shop"), request.shopText))
        return Cli::kRefused;

    try {
        const QList<NumberAccess::Claim> claims = Cli::faxClaims(parser);
        if (claims.isEmpty())
            return Cli::kRefused;
        // daysTo counts the difference between the days, so a range whose last day lies kMaxDays
        // after the first still passes.
        if (request.from.daysTo(request.to) > OrderSearch::kMaxDays) {
            printError(OrderSearch::periodTooLongMessage());
            return Cli::kRefused;
        }
        DbConnection db(AppConfig::load().database);
        DbConnection::CommandDeadline bound(db); // the whole command, not each statement
        bool skipped = false;
        // request is captured by reference, and each call replaces its fax choice with the numbers
        // given. A rerun without a refused number then searches only the rest.
        const auto build = [&](StatementBuilder &list, const QStringList &numbers) {
            request.fax = FaxChoice::allOf(numbers);
            OrderSearch::buildStatement(list, request);
        };
        ResultSet rows;
        if (Cli::listForAllowedNumbers(db, claims, build, rows, skipped).isEmpty())
            return Cli::kRefused;

        // The header is printed even when no order is found, so the output always begins with the
        // field names.
        printRow(OrderListRow::fieldNames());
        printRows(OrderListRow::fromResult(rows));
        return skipped ? Cli::kRefused : Cli::kDone;
    } catch (const AppError &error) {
        return Cli::failed(error);
    }
}
