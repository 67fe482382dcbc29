// The client on a distant link: every figure through a delaying proxy on
// loopback, at 0 ms and at 40 ms round trip, beside the mariadb client where
// it runs the same statement, with the round trips the proxy counted.
//   remote_bench [RUNS]   (the configured database; FAXORDERS_MACHINE_SETTINGS is overwritten)
#include "BenchSupport.h"
#include "DelayProxy.h"
#include "PaintClock.h"
#include "WindowAnswers.h"
#include "db/StatementBuilder.h"

#include "app/gui/MainWindow.h"
#include "orders/OrderLines.h"
#include "orders/OrderSearch.h"
#include "receipt/NewOrderPoll.h"
#include "report/Fonts.h"
#include "text/Cp949Codec.h"
#include "widgets/DataGrid.h"
#include "widgets/GridModel.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <cstdio>

namespace {

// Nanoseconds elapsed, turned into milliseconds with fractions.
double msSince(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// One sample: its time and the round trips the proxy counted during it.
struct Figure {
    double ms = 0;
    long trips = 0;
};

// Median time and the largest count of round trips over the samples.
Figure summary(std::vector<Figure> samples)
{
    // The time is the median, but the trip count is the largest, so even one sample with an extra
    // trip shows in the figure.
    Figure out;
    std::vector<double> times;
    for (const Figure &f : samples) {
        times.push_back(f.ms);
        out.trips = std::max(out.trips, f.trips);
    }
    out.ms = Bench::median(times);
    return out;
}

// Waits (at most two seconds) until the proxy has seen every connection but
// `staying` end, so that what a finished client sent last is counted.
void settle(const DelayProxy &proxy, long staying)
{
    QElapsedTimer t;
    t.start();
    // Polls every millisecond; after two seconds it stops waiting and returns without notice.
    while (proxy.openConnections() > staying && t.elapsed() < 2000)
        QThread::msleep(1);
}

Figure measure(DelayProxy &proxy, const std::function<void()> &work, long staying = 0)
{
    // Settling first lets earlier work's connections close, so their last messages fall outside
    // this sample; settling again afterwards catches this work's own last messages. `staying` is
    // how many connections are meant to remain open, such as the window's.
    settle(proxy, staying);
    const long before = proxy.roundTrips();
    QElapsedTimer t;
    t.start();
    work();
    const double ms = msSince(t);
    settle(proxy, staying);
    // The count is the difference in the proxy's total, so the trips of any connection during the
    // work are included.
    return {ms, proxy.roundTrips() - before};
}

// Like Bench::runProcess, but the child gets the given environment, here the one naming the
// proxy's host and port.
bool runProcess(const QString &program, const QStringList &args, const QProcessEnvironment &env,
                const QByteArray &input = {})
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!input.isEmpty())
        p.write(input);
    p.closeWriteChannel();
    return p.waitForFinished(120000) && p.exitCode() == 0;
}

// One line of the results table: a label, a goal and a figure at each of the two delays, with the
// mariadb figure used only where hasYardstick is set.
struct Row {
    QString figure;
    QString goal;
    Figure ours[2];
    Figure yardstick[2];
    bool hasYardstick = false;
};

QString cell(const Figure &f)
{
    // Two decimals below 10 ms and one above: 3.456 ms with 5 trips gives "3.46 ms, 5 rt", and
    // 42.31 ms gives "42.3 ms".
    return QStringLiteral("%1 ms, %2 rt").arg(f.ms, 0, 'f', f.ms < 10 ? 2 : 1).arg(f.trips);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installFontSubstitutes();
    // At least 3 runs; a missing or non-numeric argument gives 0, so 3.
    const int runs = qMax(3, app.arguments().value(1).toInt());
    const AppConfig config = AppConfig::load();
    DbConnection direct(config.database);

    // The 20 busiest numbers of the last ten days, each with an account.
    const QDate today = QDate::currentDate();
    const QDate from = today.addDays(-10);
    const QStringList numbers = Bench::busiestNumbers(direct, from);
    // busiestNumbers returns at most 20, so fewer means the last ten days hold orders on too few
    // numbers.
    if (numbers.size() < 20) {
        std::fprintf(stderr, "the database needs orders on 20 numbers in the last ten days\n");
        return 1;
    }
    const QStringList entries = Bench::giveAccounts(direct, numbers);
    // One order of 1,000 lines for the export.
    const QString bigOrder = QStringLiteral("999999");
    // The fixed order number's old lines are removed first, so reruns do not add a second copy.
    StatementBuilder q;
    q.add(QStringLiteral("delete from jufax where jpno = :p"));
    q.setParam(QStringLiteral("p"), bigOrder);
    direct.execute(q.statement());
    q.clear();
    q.add(QStringLiteral(
        "insert into jufax "
        "(jdate,jtime,jpno,jktel,jkcode,jkfcode,jkfname,jdname,jqnty,jcname,jsucost,jbigo,jisbn,jend,jcheck)"
        " select :d, '09:00', :p, :f, '00001', '00001', '벨모라 출판', concat('벤치마크 도서 제목 ', seq), seq % 30 + "
        "1,"
        " '문학동네', 12000, '', concat('979', lpad(seq, 10, '0')), '4', '0' from seq_1_to_1000"));
    q.setParam(QStringLiteral("d"), today.toString(QStringLiteral("yyyy.MM.dd")));
    q.setParam(QStringLiteral("p"), bigOrder);
    q.setParam(QStringLiteral("f"), numbers.first());
    direct.execute(q.statement());

    QTemporaryDir dir;
    const QString settingsPath = dir.path() + QStringLiteral("/machine.ini");
    {
        // The file holds every entry, number with password, comma-separated under fax_client_no.
        // The block closes it before its path is set in FAXORDERS_MACHINE_SETTINGS.
        QFile settings(settingsPath);
        if (!settings.open(QIODevice::WriteOnly))
            return 1;
        settings.write("[General]\nfax_client_no=\"" + entries.join(QLatin1Char(',')).toUtf8() + "\"\n");
    }
    qputenv("FAXORDERS_MACHINE_SETTINGS", settingsPath.toUtf8());

    // All measured traffic goes through this proxy: viaProxy keeps the configured settings but
    // takes the proxy's port, and the child environment swaps in loopback and that port.
    DelayProxy proxy(config.database.host.toStdString(), config.database.port);
    DatabaseSettings viaProxy = config.database;
    viaProxy.port = proxy.port();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FAXORDERS_DB_HOST"), QStringLiteral("127.0.0.1"));
    env.insert(QStringLiteral("FAXORDERS_DB_PORT"), QString::number(proxy.port()));
    // The password reaches the mariadb client through MYSQL_PWD in the child environment.
    env.insert(QStringLiteral("MYSQL_PWD"), config.database.password);

    // The search statement, as the mariadb client is given it.
    OrderSearchRequest request{from, today, FaxChoice::allOf(numbers), {}};
    StatementBuilder listStatement;
    OrderSearch::buildStatement(listStatement, request);
    // The search statement with its values written in, CP949-encoded and ended by ";\n", is fed to
    // the mariadb client on standard input.
    const QByteArray script = Cp949::encode(Bench::inlineStatement(listStatement)) + ";\n";
    QStringList cliArgs{QStringLiteral("search"), QStringLiteral("--from"), from.toString(Qt::ISODate),
                        QStringLiteral("--to"), today.toString(Qt::ISODate)};
    for (const QString &entry : entries) // each with its password, as the command line asks
        cliArgs << QStringLiteral("--fax") << entry;
    const QStringList mariadbArgs{QStringLiteral("--no-defaults"),
                                  QStringLiteral("--default-character-set=latin1"),
                                  QStringLiteral("--protocol=tcp"),
                                  QStringLiteral("-h"),
                                  QStringLiteral("127.0.0.1"),
                                  QStringLiteral("-P"),
                                  QString::number(proxy.port()),
                                  QStringLiteral("-u"),
                                  config.database.user,
                                  config.database.schema};

    // Nine rows; the index of each is used when the figures are stored below.
    std::vector<Row> rows(9);
    rows[0] = {QStringLiteral("command-line search, 20 numbers, 10 days (whole process)"),
               QStringLiteral("≤ 1.1× mariadb")};
    rows[0].hasYardstick = true;
    rows[1] = {QStringLiteral("start to first order shown, 20 numbers (connection included)"),
               QStringLiteral("≤ 6 rt after connecting")};
    rows[2] = {QStringLiteral("  of which the connection"), QString()};
    rows[3] = {QStringLiteral("row move to an order not seen before"), QStringLiteral("≤ 1 rt")};
    rows[4] = {QStringLiteral("row move to an order already shown"), QStringLiteral("0 rt, < 16 ms")};
    rows[5] = {QStringLiteral("confirmation (update, refresh, locate)"), QStringLiteral("≤ 3 rt")};
    rows[6] = {QStringLiteral("new-order poll"), QStringLiteral("1 rt")};
    rows[7] = {QStringLiteral("search in the window, 20 numbers, 10 days"), QString()};
    rows[8] = {QStringLiteral("row move to the next order, prefetch on (window's connection)"),
               QStringLiteral("optional")};
    std::vector<qint64> moveGaps[2]; // the longest gap between paints during each row move

    // One-way delays of 0 and 20 ms give the 0 and 40 ms round trips of the table.
    const int delays[2] = {0, 20};
    for (int d = 0; d < 2; ++d) {
        proxy.setOneWayDelayMs(delays[d]);

        std::vector<Figure> cli, mariadb;
        // runs + 1 rounds with the first dropped. Our command line and the mariadb client
        // alternate, so any drift over time touches both.
        for (int i = 0; i <= runs; ++i) {
            const Figure a = measure(proxy, [&] { runProcess(QStringLiteral(FAXORDERS_CLI_PATH), cliArgs, env); });
            const Figure b = measure(proxy, [&] { runProcess(QStringLiteral("mariadb"), mariadbArgs, env, script); });
            if (i > 0) {
                cli.push_back(a);
                mariadb.push_back(b);
            }
        }
        rows[0].ours[d] = summary(cli);
        rows[0].yardstick[d] = summary(mariadb);

        std::vector<Figure> startup, connection, fresh, seen, confirm, poll, search;
        for (int run = 0; run < runs; ++run) {
            // Connecting alone (the farewell of the closing is not counted).
            {
                settle(proxy, 0);
                DbConnection probe(viaProxy);
                // Staying 1 lets the measurement end while the probe's own connection is still
                // open; the block ends the probe before the window is made.
                connection.push_back(measure(
                    proxy, [&] { probe.connect(); }, 1));
            }
            AppConfig windowConfig = config;
            windowConfig.database = viaProxy;
            settle(proxy, 0);
            MainWindow window(windowConfig);
            // Start-up counts from show until start-up is done and the first answers are shown,
            // with the window's connection staying open. The 60-second wait only reports a failure
            // and goes on.
            startup.push_back(measure(
                proxy,
                [&] {
                    window.show();
                    if (!QTest::qWaitFor([&] { return window.startupDone(); }, 60000))
                        std::fprintf(stderr, "start-up did not finish\n");
                    waitForAnswers(window);
                },
                1));
            // The poll timer is stopped so polls add no trips to the figures that follow, and the
            // from date is set to the command line's ten days.
            window.findChild<QTimer *>("pollTimer")->stop();
            window.findChild<QDateEdit *>("fromDate")->setDate(from);
            search.push_back(measure(
                proxy,
                [&] {
                    window.searchOrders();
                    waitForAnswers(window);
                },
                1));
            const int listed = window.findChild<DataGrid *>("orderList")->model()->rowCount();
            // At most 10 moves: 25 listed orders give 10, and a single order gives 1 - 1 = 0 and
            // no moves.
            const int moves = qMin(10, listed - 1);
            // Forward moves reach each row for the first time.
            for (int i = 1; i <= moves; ++i)
                fresh.push_back(measure(
                    proxy,
                    [&] {
                        window.findChild<DataGrid *>("orderList")->setCurrentRow(i);
                        waitForAnswers(window);
                    },
                    1));
            // The walk back covers the rows shown during the forward walk, down to row 0.
            for (int i = moves - 1; i >= 0; --i)
                seen.push_back(measure(
                    proxy,
                    [&] {
                        window.findChild<DataGrid *>("orderList")->setCurrentRow(i);
                        waitForAnswers(window);
                    },
                    1));
            // The same moves after a refresh, the window asked to repaint
            // every 10 ms while each waits for its lines.
            window.searchOrders();
            waitForAnswers(window);
            // Each forward move is bracketed by start and stop, so each sample is the longest
            // paint gap of one move, in milliseconds.
            PaintClock paints(&window);
            for (int i = 1; i <= moves; ++i) {
                paints.start();
                window.findChild<DataGrid *>("orderList")->setCurrentRow(i);
                waitForAnswers(window);
                moveGaps[d].push_back(paints.stop());
            }
            // At most three confirmations, on rows 0, 2 and 4, each selected and answered before
            // its timing starts.
            for (int i = 0; i < 3 && i < listed; ++i) {
                window.findChild<DataGrid *>("orderList")->setCurrentRow(i * 2);
                waitForAnswers(window);
                confirm.push_back(measure(
                    proxy,
                    [&] {
                        window.confirmReceipt();
                        waitForAnswers(window);
                    },
                    1));
            }
            // The poll's statement alone, on a connection beside the window's.
            DbConnection pollConnection(viaProxy);
            // A separate connection, opened before the timing; staying 2 counts it and the
            // window's as open.
            pollConnection.connect();
            poll.push_back(measure(
                proxy, [&] { NewOrderPoll::run(pollConnection, FaxChoice::allOf(numbers), today); }, 2));
        }
        // Each figure's summary goes into its row, in this delay's column.
        Figure start = summary(startup);
        const Figure connect = summary(connection);
        rows[1].ours[d] = start;
        rows[2].ours[d] = connect;
        rows[3].ours[d] = summary(fresh);
        rows[4].ours[d] = summary(seen);
        rows[5].ours[d] = summary(confirm);
        rows[6].ours[d] = summary(poll);
        rows[7].ours[d] = summary(search);

        // With prefetch: each move to the next order once its lines have
        // arrived; the round trips are those of the window's own connection.
        std::vector<Figure> ahead;
        {
            settle(proxy, 0);
            // Counts start again before this window connects; the trips read below are those of
            // connection 1 only.
            proxy.resetCounts();
            AppConfig windowConfig = config;
            windowConfig.database = viaProxy;
            // The same settings through the proxy, with prefetch switched on.
            windowConfig.database.prefetch = true;
            MainWindow window(windowConfig);
            window.show();
            if (!QTest::qWaitFor([&] { return window.startupDone(); }, 60000))
                std::fprintf(stderr, "start-up did not finish\n");
            window.findChild<QTimer *>("pollTimer")->stop();
            window.findChild<QDateEdit *>("fromDate")->setDate(from);
            window.searchOrders();
            waitForAnswers(window);
            const QList<OrderListRow> &list = window.listedOrders();
            const int moves = qMin(10, int(list.size()) - 1);
            for (int i = 1; i <= moves; ++i) {
                const OrderKey next = list.at(i).key();
                // A move is timed only once the window keeps the next order's lines, after waiting
                // up to 5 seconds. The sample is the row change alone, with no waitForAnswers.
                if (!QTest::qWaitFor([&] { return window.keptLines().contains(next); }, 5000))
                    std::fprintf(stderr, "prefetch did not arrive\n");
                const long before = proxy.roundTripsOfConnection(1);
                QElapsedTimer t;
                t.start();
                window.findChild<DataGrid *>("orderList")->setCurrentRow(i);
                ahead.push_back({msSince(t), proxy.roundTripsOfConnection(1) - before});
            }
        }
        rows[8].ours[d] = summary(ahead);
    }

    // Sorted so that index size / 2 is the median: with 10 gaps it is the sixth, the upper of the
    // two middle values, and back() is the worst.
    for (std::vector<qint64> &gaps : moveGaps)
        std::sort(gaps.begin(), gaps.end());
    std::printf(
        "\nLongest gap between two paints of the window while a row move waited for its lines "
        "(median of the moves, and the worst): %lld ms (%lld ms) at 0 ms, %lld ms (%lld ms) at 40 ms round trip\n",
        moveGaps[0][moveGaps[0].size() / 2], moveGaps[0].back(), moveGaps[1][moveGaps[1].size() / 2],
        moveGaps[1].back());
    // The table row takes the median at 40 ms round trip.
    Bench::tableRow(QStringLiteral("row move to an order not seen before at 40 ms round trip, longest frame gap ms"),
                    QString::number(moveGaps[1][moveGaps[1].size() / 2]));
    std::printf("\nOn a distant link (delaying proxy on loopback; rt = round trips counted by the proxy, the most in "
                "any sample;\n"
                "times are medians of %d runs)\n\n",
                runs);
    // A Markdown table of all rows, with the mariadb columns and the ratio left blank where there
    // is no yardstick.
    std::printf("| figure | goal | 0 ms | 0 ms, mariadb | 40 ms | 40 ms, mariadb | ratio at 40 ms "
                "|\n|---|---|---|---|---|---|---|\n");
    for (const Row &r : rows) {
        // The ratio is our time over the mariadb time at 40 ms, so a value up to 1.10 meets row
        // 0's goal.
        std::printf("| %s | %s | %s | %s | %s | %s | %s |\n", qPrintable(r.figure), qPrintable(r.goal),
                    qPrintable(cell(r.ours[0])), r.hasYardstick ? qPrintable(cell(r.yardstick[0])) : "",
                    qPrintable(cell(r.ours[1])), r.hasYardstick ? qPrintable(cell(r.yardstick[1])) : "",
                    r.hasYardstick ? qPrintable(QString::number(r.ours[1].ms / r.yardstick[1].ms, 'f', 2)) : "");
    }
    Bench::tableRow(QStringLiteral("command-line search at 40 ms round trip ms"),
                    QString::number(rows[0].ours[1].ms, 'f', 1), QString::number(rows[0].yardstick[1].ms, 'f', 1));
    Bench::tableRow(QStringLiteral("start to first order shown at 40 ms round trip ms"),
                    QString::number(rows[1].ours[1].ms, 'f', 1));
    Bench::tableRow(QStringLiteral("row move, order already shown, at 40 ms round trip ms"),
                    QString::number(rows[4].ours[1].ms, 'f', 2));

    // Compression: the export of a 1,000-line order at 40 ms, on an open link
    // and on a slow one (2 Mbit/s each way).
    proxy.setOneWayDelayMs(20);
    std::printf("\nExport of a 1,000-line order at 40 ms round trip, compression off and on (median of %d runs):\n\n",
                runs);
    std::printf("| link | off | on | bytes to the client, off | on |\n|---|---|---|---|---|\n");
    // The export file is overwritten by each run.
    const QString out = dir.path() + QStringLiteral("/big.xls");
    const QStringList exportArgs{QStringLiteral("export"),
                                 QStringLiteral("--fax"),
                                 numbers.first(),
                                 QStringLiteral("--order"),
                                 bigOrder,
                                 QStringLiteral("--out"),
                                 out};
    // A rate of 0 is printed as unlimited; 2000000 / 8 is 250000 bytes per second, that is 2
    // Mbit/s.
    for (const long rate : {0L, 2000000L / 8}) {
        proxy.setRateBytesPerSecond(rate);
        double ms[2];
        long long bytes[2];
        for (int compress = 0; compress < 2; ++compress) {
            QProcessEnvironment e = env;
            // FAXORDERS_DB_COMPRESS is 0 or 1 in the child's environment, and the rest of env is
            // unchanged.
            e.insert(QStringLiteral("FAXORDERS_DB_COMPRESS"), QString::number(compress));
            std::vector<double> samples;
            const long long before = proxy.bytesToClient();
            // No warm-up here; every run is a sample.
            for (int i = 0; i < runs; ++i) {
                QElapsedTimer t;
                t.start();
                if (!runProcess(QStringLiteral(FAXORDERS_CLI_PATH), exportArgs, e))
                    std::fprintf(stderr, "export failed\n");
                samples.push_back(msSince(t));
            }
            // The bytes the proxy sent to clients over all runs, divided by runs, give an average
            // per export.
            bytes[compress] = (proxy.bytesToClient() - before) / runs;
            ms[compress] = Bench::median(samples);
        }
        std::printf("| %s | %.1f ms | %.1f ms | %lld | %lld |\n", rate ? "2 Mbit/s" : "unlimited", ms[0], ms[1],
                    bytes[0], bytes[1]);
        Bench::tableRow(QStringLiteral("1,000-line export at 40 ms, %1, compression off vs on ms")
                            .arg(rate ? "2 Mbit/s" : "unlimited"),
                        QString::number(ms[0], 'f', 1), QString::number(ms[1], 'f', 1));
    }
    return 0;
}
