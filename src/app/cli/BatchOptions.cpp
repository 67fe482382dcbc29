/*
 * Turns the batch options of a command into a Request, picks the orders that pass the password
 * check, and prints their results. read runs before any connection: with --waiting it fills the
 * dates and the fax claims, and otherwise it pairs each --order with its --fax and, for confirm,
 * its --shop-code. orders then runs with a DbConnection. Without --waiting it drops the orders
 * whose number is refused and keeps them in refusedNumbers, and with --waiting it searches only
 * the allowed numbers and sets skipped. report puts the refused orders back in the given order and
 * picks the exit code. The checks return -1 to go on, or Cli::kRefused after printing a message.
 */
#include "BatchOptions.h"

#include "CliOutput.h"
#include "CliSupport.h"
#include "db/DbConnection.h"

namespace BatchOptions {

void add(QCommandLineParser &parser)
{
    parser.addOption(
        {QStringLiteral("waiting"),
         QStringLiteral("Every order waiting for this client on the --fax numbers (else the registered\n"
                        "ones) from --from to --to (default today; at most 10 days), in place of --order.\n"
                        "Only numbers whose password is their account's: --fax NUMBER(PASSWORD), or a\n"
                        "number registered on this machine with it; others are skipped (exit status 2).")});
    parser.addOption(
        {QStringLiteral("from"), QStringLiteral("First day, with --waiting."), QStringLiteral("YYYY-MM-DD")});
    parser.addOption({QStringLiteral("to"), QStringLiteral("Last day, with --waiting."), QStringLiteral("YYYY-MM-DD")});
}

// These options may be given more than once in a batch. refuseRepeated refuses a second value of
// them when only one order is run.
QStringList repeatable()
{
    return {QStringLiteral("order"), QStringLiteral("fax"), QStringLiteral("shop-code")};
}

QString passwordRuleHelp()
{
    return QStringLiteral("An order is taken only when its fax number's password is its account's: give\n"
                          "--fax NUMBER(PASSWORD), or a bare NUMBER this machine registered with the right\n"
                          "password. Otherwise one order is refused with a message (exit 2), and in a batch\n"
                          "each order of that number fails with the message while the others go on.");
}

bool isBatch(const QCommandLineParser &parser)
{
    // A single --order with its --fax is not a batch. Two --order values are.
    return parser.isSet(QStringLiteral("waiting")) || parser.values(QStringLiteral("order")).size() > 1;
}

// optionNames lists a name once for each time it was given, so a count above 1 means it was
// repeated. --from and --to are refused here because outside --waiting they have no use. The first
// problem found is the one reported.
int refuseRepeated(const QCommandLineParser &parser)
{
    const QStringList given = parser.optionNames();
    for (const QString &name : repeatable()) {
        if (given.count(name) > 1) {
            printError(QStringLiteral("--%1 은(는) 한 번만 쓸 수 있습니다.").arg(name));
            return Cli::kRefused;
        }
    }
    for (const QString &name : {QStringLiteral("from"), QStringLiteral("to")}) {
        if (parser.isSet(name)) {
            printError(QStringLiteral("--%1 은(는) --waiting 과 함께만 씁니다.").arg(name));
            return Cli::kRefused;
        }
    }
    return -1;
}

static bool readDate(const QCommandLineParser &parser, const QString &option, QDate &date)
{
    // The date is today unless the option is given. A value that fails the strict format leaves an
    // invalid date and returns false after the message.
    date = QDate::currentDate();
    if (!parser.isSet(option))
        return true;
    date = QDate::fromString(parser.value(option).trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (date.isValid())
        return true;
    printError(QStringLiteral("--%1 에 날짜를 YYYY-MM-DD 형식으로 입력하세요.").arg(option));
    return false;
}

static int readWaiting(const QCommandLineParser &parser, Request &request)
{
    const QStringList given = parser.optionNames();
    // --order and --shop-code are refused before any date or claim is read, so only that message
    // is shown.
    for (const QString &name : {QStringLiteral("order"), QStringLiteral("shop-code")}) {
        if (given.contains(name)) {
            printError(QStringLiteral("--waiting 과 --%1 은(는) 함께 쓸 수 없습니다.").arg(name));
            return Cli::kRefused;
        }
    }
    request.waiting = true;
    if (!readDate(parser, QStringLiteral("from"), request.search.from)
        || !readDate(parser, QStringLiteral("to"), request.search.to))
        return Cli::kRefused;
    request.claims = Cli::faxClaims(parser);
    // faxClaims has already printed why it returned no claims.
    if (request.claims.isEmpty())
        return Cli::kRefused;
    // daysTo is the gap between the days: 0 for the same day, and negative when --to comes first.
    // Only a gap above kMaxDays is refused.
    if (request.search.from.daysTo(request.search.to) > OrderSearch::kMaxDays) {
        printError(OrderSearch::periodTooLongMessage());
        return Cli::kRefused;
    }
    return -1;
}

int read(const QCommandLineParser &parser, bool withShopCodes, Request &request)
{
    if (parser.isSet(QStringLiteral("waiting")))
        return readWaiting(parser, request);
    if (parser.isSet(QStringLiteral("from")) || parser.isSet(QStringLiteral("to"))) {
        printError(QStringLiteral("--from 과 --to 는 --waiting 과 함께만 씁니다."));
        return Cli::kRefused;
    }
    const QStringList orders = parser.values(QStringLiteral("order"));
    const QStringList faxes = parser.values(QStringLiteral("fax"));
    const QStringList shops = withShopCodes ? parser.values(QStringLiteral("shop-code")) : QStringList();
    // Either one --fax is shared by every order or there is exactly one per order. With 3 orders,
    // 1 fax is used for all of them, 3 faxes are paired in order, and 2 faxes are refused.
    if (faxes.size() != 1 && faxes.size() != orders.size()) {
        printError(
            QStringLiteral(
                "--fax 는 하나(모든 --order 에 공통)이거나 --order 마다 하나씩 주세요: --order %1개, --fax %2개.")
                .arg(orders.size())
                .arg(faxes.size()));
        return Cli::kRefused;
    }
    if (withShopCodes && shops.size() != orders.size()) {
        printError(
            QStringLiteral("--order 마다 --shop-code 를 하나씩 같은 순서로 주세요: --order %1개, --shop-code %2개.")
                .arg(orders.size())
                .arg(shops.size()));
        return Cli::kRefused;
    }
    QStringList typed, numbers; // each order's --fax, as given and cleaned
    for (qsizetype i = 0; i < orders.size(); ++i) {
        OrderKey key;
        QString shopCode;
        // checkedText trims and normalizes the value into its output and prints the message for a
        // character CP949 cannot hold.
        if (!Cli::checkedText(QStringLiteral("order"), orders.at(i), key.orderNumber)
            || (withShopCodes && !Cli::checkedText(QStringLiteral("shop-code"), shops.at(i), shopCode)))
            return Cli::kRefused;
        if (key.orderNumber.isEmpty() || (withShopCodes && shopCode.isEmpty())) {
            printError(QStringLiteral("빈 --order 나 --shop-code 는 쓸 수 없습니다."));
            return Cli::kRefused;
        }
        if (withShopCodes)
            key.group = ShopGroup{shopCode, QString()};
        // With a single --fax, index 0 is reused for every order. typed keeps the "(PASSWORD)"
        // part for the claims, while the key gets the bare number.
        typed << faxes.at(faxes.size() == 1 ? 0 : i);
        key.faxNumber = Cli::cleanFaxNumber(typed.last());
        if (key.faxNumber.isEmpty())
            return Cli::kRefused;
        numbers << key.faxNumber;
        request.orders << key;
    }
    // orderClaims merges the repeats of a number into one claim and returns none when one number
    // is given with different passwords.
    request.claims = Cli::orderClaims(typed, numbers);
    return request.claims.isEmpty() ? Cli::kRefused : -1;
}

QList<OrderKey> orders(DbConnection &db, Request &request)
{
    if (!request.waiting) {
        // refusedNumbers maps each refused number to its message. The other orders keep their
        // given order, which withRefusedOrders depends on.
        request.refusedNumbers = Cli::refusedNumbers(db, request.claims);
        QList<OrderKey> allowed;
        for (const OrderKey &key : request.orders) {
            if (!request.refusedNumbers.contains(key.faxNumber))
                allowed << key;
        }
        return allowed;
    }
    // allowedNumbers prints each refusal and sets skipped. With no allowed number at all, nothing
    // is searched.
    const QStringList numbers = Cli::allowedNumbers(db, request.claims, request.skipped);
    if (numbers.isEmpty())
        return {};
    request.search.fax = FaxChoice::allOf(numbers);
    QList<OrderKey> keys;
    for (const OrderListRow &row : OrderBatch::waitingOrders(db, request.search))
        keys << row.key(); // the whole order, as listed: no shop code to check
    return keys;
}

// The results of the orders worked on, with each order left out for its
// number's password in its place among them.
static QList<OrderBatch::Result> withRefusedOrders(const QList<OrderBatch::Result> &results, const Request &request)
{
    if (request.refusedNumbers.isEmpty())
        return results;
    QList<OrderBatch::Result> all;
    qsizetype next = 0;
    // This walks the given orders in their order. An order on a refused number becomes a Failed
    // result with that number's message, and every other order takes the next worked result in
    // turn. For example, orders A (refused), B and C give A failed, then results[0] and
    // results[1].
    for (const OrderKey &key : request.orders) {
        if (const auto refused = request.refusedNumbers.constFind(key.faxNumber);
            refused != request.refusedNumbers.cend())
            all << OrderBatch::Result{key, OrderBatch::Outcome::Failed, *refused};
        else if (next < results.size())
            all << results.at(next++);
    }
    return all;
}

int report(const QList<OrderBatch::Result> &worked, const Request &request)
{
    const QList<OrderBatch::Result> results = withRefusedOrders(worked, request);
    for (const OrderBatch::Result &r : results)
        printRow({r.order.orderNumber, r.order.faxNumber, OrderBatch::outcomeName(r.outcome), r.detail});
    // A failure outweighs a skip: any failed or unknown order gives kFailed, and only an
    // all-successful run falls back to kRefused for a skipped number.
    if (!OrderBatch::succeeded(results))
        return Cli::kFailed;
    return request.skipped ? Cli::kRefused : Cli::kDone;
}

} // namespace BatchOptions
