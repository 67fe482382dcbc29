// The order list search on a large jufax: faxorders-cli against the mariadb
// command-line client running the same statement (both as whole processes,
// run alternately so that drift of the machine hits both alike), and the
// search inside one running client.
#include "BenchSupport.h"

#include "config/AppConfig.h"
#include "db/DbConnection.h"
#include "db/StatementBuilder.h"
#include "orders/OrderListRow.h"
#include "orders/OrderSearch.h"
#include "text/Cp949Codec.h"

#include <QElapsedTimer>
#include <cstdio>

namespace {

double msSince(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    const int runs = argc > 1 ? atoi(argv[1]) : 51;
    const QDate to = argc > 2 ? QDate::fromString(QString::fromLatin1(argv[2]), Qt::ISODate) : QDate::currentDate();
    const QDate from = to.addDays(-10);

    const DatabaseSettings settings = AppConfig::load().database;
    // With TLS on, both sides speak it and the figures say so.
    const QString tls = settings.tls == TlsMode::Off ? QString() : QStringLiteral(", TLS");
    DbConnection db(settings);
    StatementBuilder q;
    q.add(QStringLiteral("select count(*) n, count(distinct jktel) f from jufax"));
    const ResultSet size = db.select(q.statement());
    std::printf("jufax lines: %s, fax numbers: %s\n", qPrintable(size.text(0, 0)), qPrintable(size.text(0, 1)));

    // The numbers with the most lines in the range: the heaviest searches.
    const QStringList numbers = Bench::busiestNumbers(db, from);
    // The command line looks only at numbers given with their account's password.
    const QStringList entries = Bench::giveAccounts(db, numbers);

    struct Case {
        const char *name;
        QStringList numbers;
        QStringList entries;
    };
    const Case cases[] = {{"one fax number", numbers.mid(0, 1), entries.mid(0, 1)},
                          {"20 numbers (all)", numbers, entries}};

    std::printf("\n%-22s %7s %9s %11s %6s %11s %9s\n", "10-day list search", "orders", "cli ms", "mariadb ms", "ratio",
                "in-proc ms", "rows ms");
    for (const Case &c : cases) {
        OrderSearchRequest request{from, to, FaxChoice::allOf(c.numbers), {}};
        const QList<OrderListRow> listed = OrderSearch::run(db, request).rows;
        const int orders = int(listed.size());
        StatementBuilder statement;
        OrderSearch::buildStatement(statement, request);
        const QByteArray script = Cp949::encode(Bench::inlineStatement(statement)) + ";\n";

        QStringList cliArgs{QStringLiteral("search"), QStringLiteral("--from"), from.toString(Qt::ISODate),
                            QStringLiteral("--to"), to.toString(Qt::ISODate)};
        for (const QString &entry : c.entries)
            cliArgs << QStringLiteral("--fax") << entry;
        const QStringList mariadbArgs = Bench::mariadbArgs();

        std::vector<double> cli, mariadb;
        for (int i = 0; i <= runs; ++i) {
            QElapsedTimer t;
            t.start();
            Bench::runProcess(QStringLiteral(FAXORDERS_CLI_PATH), cliArgs);
            const double a = msSince(t);
            t.restart();
            Bench::runProcess(QStringLiteral("mariadb"), mariadbArgs, script);
            const double b = msSince(t);
            if (i > 0) { // the first pair warms the caches
                cli.push_back(a);
                mariadb.push_back(b);
            }
        }
        const double inside = Bench::medianMs(runs, [&] { OrderSearch::run(db, request); });
        // The listing's text from the values, as the command line writes it.
        const double rows = Bench::medianMs(runs, [&] {
            QByteArray out;
            for (const OrderListRow &row : listed)
                for (const QString &value : row.values())
                    out += value.toUtf8();
        });
        const double cliMs = Bench::median(cli), mariadbMs = Bench::median(mariadb);
        std::printf("%-22s %7d %9.2f %11.2f %6.2f %11.2f %9.2f\n", c.name, orders, cliMs, mariadbMs, cliMs / mariadbMs,
                    inside, rows);
        Bench::tableRow(QStringLiteral("10-day search, %1 (%2 orders)%3, process ms")
                            .arg(QLatin1String(c.name))
                            .arg(orders)
                            .arg(tls),
                        QString::number(cliMs, 'f', 2), QString::number(mariadbMs, 'f', 2));
        Bench::tableRow(QStringLiteral("10-day search, %1%2, open connection ms").arg(QLatin1String(c.name), tls),
                        QString::number(inside, 'f', 2));
    }
    // The plan of the real list statement: the (jktel, jdate) index must carry it.
    StatementBuilder listStatement;
    OrderSearch::buildStatement(listStatement, OrderSearchRequest{from, to, FaxChoice::allOf(numbers), {}});
    q.clear();
    q.add(QStringLiteral("explain ") + Bench::inlineStatement(listStatement));
    const ResultSet plan = db.select(q.statement());
    std::printf("\nplan of the list statement:\n");
    for (int row = 0; row < plan.rowCount; ++row) {
        auto field = [&](const char *name) { return plan.text(row, plan.indexOf(QLatin1String(name))); };
        std::printf("  table %-8s type %-6s key %-16s rows %-6s %s\n", qPrintable(field("table")),
                    qPrintable(field("type")), qPrintable(field("key")), qPrintable(field("rows")),
                    qPrintable(field("Extra")));
    }

    std::printf("\nmedians of %d runs; cli and mariadb as whole processes (start, connect, query, print);\n"
                "in-proc: the search on an open connection; rows: its rows as UTF-8 text\n",
                runs);
    return 0;
}
