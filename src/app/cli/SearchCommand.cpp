#include "SearchCommand.h"

#include "CliOutput.h"
#include "account/ClientSettings.h"
#include "db/DbConnection.h"
#include "lib/AppConfig.h"
#include "lib/AppError.h"
#include "orders/OrderListRow.h"
#include "orders/OrderSearch.h"

#include <QCommandLineParser>

#include <cstdio>

namespace {

constexpr int kRefused = 2;
constexpr int kFailed = 1;

bool parseDate(const QString &text, QDate &date)
{
    date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    return date.isValid();
}

} // namespace

int runSearchCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Lists the orders received on fax numbers from one date to another (at most 10 days),\n"
        "newest first: a header line of field names, then one tab-separated line per order.\n"
        "Without --fax, the numbers registered on this machine are searched; several --fax\n"
        "search them all."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("from"), QStringLiteral("First day."), QStringLiteral("YYYY-MM-DD")});
    parser.addOption({QStringLiteral("to"), QStringLiteral("Last day."), QStringLiteral("YYYY-MM-DD")});
    parser.addOption({QStringLiteral("fax"), QStringLiteral("Receiving fax number (repeatable, at most 20)."),
                      QStringLiteral("NUMBER")});
    parser.addOption({QStringLiteral("shop"), QStringLiteral("Text the shop name must contain."),
                      QStringLiteral("TEXT")});
    if (!parser.parse(arguments)) {
        printError(parser.errorText());
        return kRefused;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                        QStringLiteral("faxorders-cli search"))),
                   stdout);
        return 0;
    }

    OrderSearchRequest request;
    if (!parseDate(parser.value(QStringLiteral("from")), request.from)
        || !parseDate(parser.value(QStringLiteral("to")), request.to)) {
        printError(QStringLiteral("--from 와 --to 에 날짜를 YYYY-MM-DD 형식으로 입력하세요."));
        return kRefused;
    }
    request.shopText = parser.value(QStringLiteral("shop"));

    try {
        QStringList numbers = parser.values(QStringLiteral("fax"));
        if (numbers.isEmpty()) {
            numbers = ClientSettings::readNumbers();
            if (numbers.isEmpty()) {
                printError(QStringLiteral("등록된 수신 팩스번호가 없습니다. --fax 로 번호를 지정하세요."));
                return kRefused;
            }
        }
        for (const QString &n : numbers) {
            if (n.trimmed().isEmpty()) {
                printError(QStringLiteral("빈 팩스번호는 검색할 수 없습니다."));
                return kRefused;
            }
        }
        if (numbers.size() > ClientSettings::kMaxEntries) {
            printError(QStringLiteral("팩스번호는 %1개까지 검색할 수 있습니다.").arg(ClientSettings::kMaxEntries));
            return kRefused;
        }
        request.fax = FaxChoice::allOf(numbers);

        if (OrderSearch::check(request) == SearchOutcome::PeriodTooLong) {
            printError(OrderSearch::periodTooLongMessage());
            return kRefused;
        }
        DbConnection db(AppConfig::load().database);
        OrderSearch::run(db.qrylist, request);

        printRow(OrderListRow::fieldNames());
        for (const OrderListRow &row : OrderListRow::readAll(db.qrylist))
            printRow(row.values());
        std::fflush(stdout);
        return 0;
    } catch (const AppError &error) {
        printError(error.message());
        return kFailed;
    }
}
