// How a statement with values is best sent: the text protocol with values
// escaped into the text, a prepared statement kept and run again, or one
// prepared, run and closed each time. The detail statement of one order,
// over 200 different orders, through the delaying proxy at 0 and 40 ms.
//   statement_bench   (the configured database)
#include "BenchSupport.h"
#include "DelayProxy.h"

#include "config/AppConfig.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <mysql.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The fixed text up to the first value; runWay appends the order number, kJoins[0], the fax
// number, kJoins[1], the account code and kTail, in that order.
const char kHead[] =
    "select mname,jdname,jqnty,jcname,jsucost,jbigo,jkfname,jkcode,jisbn ,replace(jbigo,'**','') jbigo2 "
    "\n from jufax \n left outer join jumchul on jkcode=mcode \n where 1=1 \n and JPNO=";
// The conditions placed between the three values, in the same order as the fields of Key.
const char *const kJoins[] = {" and jktel=", " and jkcode="};
const char kTail[] = " order by jbigo2,jcname,jdname";

// One order's three values, filled from main's select in the order jpno, jktel, jkcode; each one
// fills one placeholder or quoted value in runWay.
struct Key {
    std::string value[3];
};

MYSQL *connect(const DatabaseSettings &s, int port)
{
    MYSQL *m = mysql_init(nullptr);
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "latin1");
    if (!mysql_real_connect(m, "127.0.0.1", s.user.toUtf8().constData(), s.password.toUtf8().constData(),
                            s.schema.toUtf8().constData(), unsigned(port), nullptr, 0)) {
        std::fprintf(stderr, "%s\n", mysql_error(m));
        std::exit(1);
    }
    return m;
}

std::string quoted(MYSQL *m, const std::string &value)
{
    // Twice the length plus one is the most mysql_real_escape_string can write. For example, the 6
    // bytes O'Neil get 13 bytes of room and come back as 7, which the resize keeps before the
    // quotes are added.
    std::string out(value.size() * 2 + 1, '\0');
    out.resize(mysql_real_escape_string(m, out.data(), value.data(), (unsigned long)value.size()));
    return '\'' + out + '\'';
}

// mysql_stmt_store_result pulls every row to the client, so the timing includes the whole
// transfer, as mysql_store_result does for the text way. Each column is bound as a string into its
// own 256-byte buffer.
long drain(MYSQL_STMT *st)
{
    MYSQL_RES *meta = mysql_stmt_result_metadata(st);
    const unsigned n = mysql_num_fields(meta);
    std::vector<MYSQL_BIND> b(n);
    std::vector<std::vector<char>> buf(n, std::vector<char>(256));
    std::vector<unsigned long> len(n);
    for (unsigned i = 0; i < n; ++i) {
        b[i] = MYSQL_BIND{};
        b[i].buffer_type = MYSQL_TYPE_STRING;
        b[i].buffer = buf[i].data();
        b[i].buffer_length = 256;
        b[i].length = &len[i];
    }
    mysql_stmt_bind_result(st, b.data());
    mysql_stmt_store_result(st);
    long rows = 0;
    while (mysql_stmt_fetch(st) != MYSQL_NO_DATA)
        ++rows;
    mysql_free_result(meta);
    return rows;
}

// Runs the statement for the first `count` orders one way; milliseconds per statement.
double runWay(int way, MYSQL *m, const std::vector<Key> &orders, size_t count)
{
    // One statement with three placeholders, used by ways 1 and 2.
    const std::string sql = std::string(kHead) + "?" + kJoins[0] + "?" + kJoins[1] + "?" + kTail;
    MYSQL_STMT *kept = nullptr;
    // Way 1 prepares before the timer starts, so its preparation is not counted; way 2 prepares
    // inside the timed loop for every order.
    if (way == 1) {
        kept = mysql_stmt_init(m);
        mysql_stmt_prepare(kept, sql.data(), (unsigned long)sql.size());
    }
    QElapsedTimer t;
    t.start();
    for (size_t i = 0; i < count; ++i) {
        const Key &k = orders[i];
        // Way 0 sends the escaped values as text, and continue skips the prepared-statement path.
        if (way == 0) {
            const std::string text = std::string(kHead) + quoted(m, k.value[0]) + kJoins[0] + quoted(m, k.value[1])
                                     + kJoins[1] + quoted(m, k.value[2]) + kTail;
            mysql_real_query(m, text.data(), (unsigned long)text.size());
            MYSQL_RES *res = mysql_store_result(m);
            while (mysql_fetch_row(res)) { }
            mysql_free_result(res);
            continue;
        }
        MYSQL_STMT *st = kept ? kept : mysql_stmt_init(m);
        if (!kept)
            mysql_stmt_prepare(st, sql.data(), (unsigned long)sql.size());
        // The length array must outlive mysql_stmt_execute, because each bind points into it and
        // into the Key strings.
        MYSQL_BIND p[3]{};
        unsigned long length[3];
        for (int v = 0; v < 3; ++v) {
            length[v] = (unsigned long)k.value[v].size();
            p[v].buffer_type = MYSQL_TYPE_STRING;
            p[v].buffer = const_cast<char *>(k.value[v].data());
            p[v].buffer_length = length[v];
            p[v].length = &length[v];
        }
        mysql_stmt_bind_param(st, p);
        mysql_stmt_execute(st);
        drain(st);
        if (!kept)
            mysql_stmt_close(st);
    }
    // Only the loop is timed, then divided by count; for example, 200 statements in 500 ms give
    // 2.5 ms each.
    const double perStatement = double(t.nsecsElapsed()) / 1e6 / double(count);
    if (kept)
        mysql_stmt_close(kept);
    return perStatement;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const DatabaseSettings s = AppConfig::load().database;
    DelayProxy proxy(s.host.toStdString(), s.port);
    MYSQL *direct = connect(s, s.port);
    std::vector<Key> orders;
    // Read straight from the server rather than through the proxy, so the keys are fetched without
    // any delay.
    mysql_query(direct, "select jpno, jktel, jkcode from jufax group by jpno, jktel, jkcode limit 200");
    MYSQL_RES *r = mysql_store_result(direct);
    while (MYSQL_ROW row = mysql_fetch_row(r))
        orders.push_back({{row[0], row[1], row[2]}});
    mysql_free_result(r);
    mysql_close(direct);

    std::printf("\n%-40s %14s %14s %8s\n", "detail statement, 200 orders", "0 ms: ms/stmt", "40 ms: ms/stmt",
                "rt/stmt");
    const char *names[] = {"text protocol, values escaped", "prepared once, run again",
                           "prepared, run, closed each time"};
    // At 0 ms: eight rounds with the ways taking turns; the first warms the
    // server's caches and is not counted. At 40 ms: 25 statements each.
    std::vector<double> loopback[3];
    // Eight rounds of the three ways, each on a fresh connection through the proxy; round 0 is
    // dropped, which leaves seven samples per way for the median.
    proxy.setOneWayDelayMs(0);
    for (int round = 0; round < 8; ++round) {
        for (int way = 0; way < 3; ++way) {
            MYSQL *m = connect(s, proxy.port());
            const double ms = runWay(way, m, orders, orders.size());
            mysql_close(m);
            if (round > 0)
                loopback[way].push_back(ms);
        }
    }
    // A one-way delay of 20 ms gives the 40 ms round trip in the heading.
    proxy.setOneWayDelayMs(20);
    for (int way = 0; way < 3; ++way) {
        MYSQL *m = connect(s, proxy.port());
        const size_t count = std::min<size_t>(orders.size(), 25);
        const long before = proxy.roundTrips();
        const double distant = runWay(way, m, orders, count);
        // Round trips the proxy counted per statement; for example, 50 trips over 25 statements
        // print 2.00.
        const double trips = double(proxy.roundTrips() - before) / double(count);
        mysql_close(m);
        const double near = Bench::median(loopback[way]);
        std::printf("%-40s %14.3f %14.1f %8.2f\n", names[way], near, distant, trips);
        // Only the 0 ms median goes into the table; the 40 ms figures are printed only.
        Bench::tableRow(QStringLiteral("detail statement, %1, at 0 ms ms").arg(QLatin1String(names[way])),
                        QString::number(near, 'f', 3));
    }
    return 0;
}
