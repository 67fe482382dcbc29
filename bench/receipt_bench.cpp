// Receipt confirmation round trip (update, search, locate) and the poll's
// statement on the large database.
#include "db/Query.h"
#include "BenchSupport.h"

#include "db/DbConnection.h"
#include "config/AppConfig.h"
#include "orders/ListedOrders.h"
#include "orders/OrderSearch.h"
#include "receipt/NewOrderPoll.h"
#include "receipt/ReceiptConfirmation.h"

#include <QElapsedTimer>
#include <cstdio>

int main()
{
    DbConnection db(AppConfig::load().database);
    const QDate today = QDate::currentDate();
    Query q(db, QStringLiteral("bench"));
    q.clear();
    q.add(QStringLiteral("select jktel from jufax where jdate >= :d group by jktel order by count(*) desc limit 20"));
    q.setParam(QStringLiteral("d"), today.addDays(-10).toString(QStringLiteral("yyyy.MM.dd")));
    q.open();
    QStringList numbers;
    for (; !q.eof(); q.next())
        numbers << q.field(QStringLiteral("jktel"));
    const OrderSearchRequest request{today.addDays(-10), today, FaxChoice::allOf(numbers), {}};

    // Today's waiting orders of those numbers: each round confirms a new one.
    q.clear();
    q.add(QStringLiteral("select jktel, jkcode, jpno from jufax where jdate = :d and jend = '6' group by jktel, jkcode, jpno"));
    q.setParam(QStringLiteral("d"), today.toString(QStringLiteral("yyyy.MM.dd")));
    q.open();
    QList<OrderKey> waiting;
    for (; !q.eof(); q.next())
        if (numbers.contains(q.field(QStringLiteral("jktel"))))
            waiting.append({q.field(QStringLiteral("jpno")), q.field(QStringLiteral("jktel")),
                            ShopGroup{q.field(QStringLiteral("jkcode")), QString()}});

    int listed = int(OrderSearch::run(db, request).rows.size());
    std::vector<double> rounds;
    const int n = int(qMin<qsizetype>(waiting.size(), 100));
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        t.start();
        ReceiptConfirmation::confirm(db, waiting.at(i), QTime::currentTime());
        const QList<OrderListRow> rows = OrderSearch::run(db, request).rows;
        listed = int(rows.size());
        ListedOrders::indexOf(rows, waiting.at(i).wholeOrder());
        rounds.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const double poll = Bench::medianMs(51, [&] { NewOrderPoll::run(db, FaxChoice::allOf(numbers), today); });
    std::printf("confirmation round trip (update, 10-day search of 20 numbers with %d orders, locate): median %.2f ms over %d orders\n",
                listed, Bench::median(rounds), n);
    std::printf("poll statement (20 numbers, today): median %.2f ms\n", poll);
    Bench::tableRow(QStringLiteral("confirmation round trip ms"), QString::number(Bench::median(rounds), 'f', 2));
    Bench::tableRow(QStringLiteral("poll statement ms"), QString::number(poll, 'f', 2));
    // Leave the confirmed orders waiting again for the next run.
    for (int i = 0; i < n; ++i) {
        Query u(db, QStringLiteral("bench"));
        u.add(QStringLiteral("update jufax set jend='6' where jktel=:a and jkcode=:b and jpno=:c and jendmsg=:m"));
        u.setParam(QStringLiteral("a"), waiting.at(i).faxNumber);
        u.setParam(QStringLiteral("b"), waiting.at(i).group->shopCode);
        u.setParam(QStringLiteral("c"), waiting.at(i).orderNumber);
        u.setParam(QStringLiteral("m"), ReceiptConfirmation::confirmedMessage());
        u.execute();
    }
    return 0;
}
