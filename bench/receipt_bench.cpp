// Receipt confirmation round trip (update, search, locate) and the poll's
// statement on the large database.
#include "BenchSupport.h"
#include "db/StatementBuilder.h"

#include "config/AppConfig.h"
#include "db/DbConnection.h"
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
    // The 20 busiest numbers over the last ten days, searched over the same ten days.
    const QStringList numbers = Bench::busiestNumbers(db, today.addDays(-10));
    const OrderSearchRequest request{today.addDays(-10), today, FaxChoice::allOf(numbers), {}};

    // Today's waiting orders of those numbers: each round confirms a new one.
    StatementBuilder q;
    // One row per waiting order: number, shop code and order number.
    q.add(QStringLiteral(
        "select jktel, jkcode, jpno from jufax where jdate = :d and jend = '6' group by jktel, jkcode, jpno"));
    q.setParam(QStringLiteral("d"), today.toString(QStringLiteral("yyyy.MM.dd")));
    const ResultSet found = db.select(q.statement());
    QList<OrderKey> waiting;
    // Only orders of the chosen numbers are kept.
    for (int row = 0; row < found.rowCount; ++row)
        if (numbers.contains(found.text(row, 0)))
            waiting.append({found.text(row, 2), found.text(row, 0), ShopGroup{found.text(row, 1), QString()}});

    // Counted once before the rounds, so the report has a figure even when no order waits.
    int listed = int(OrderSearch::run(db, request).rows.size());
    std::vector<double> rounds;
    // At most 100 rounds, each on a different order; if fewer orders wait, every one is confirmed.
    const int n = int(qMin<qsizetype>(waiting.size(), 100));
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        t.start();
        // Each round times the confirmation, the fresh search and finding the order in the new
        // list together.
        ReceiptConfirmation::confirm(db, waiting.at(i), QTime::currentTime());
        const QList<OrderListRow> rows = OrderSearch::run(db, request).rows;
        listed = int(rows.size());
        ListedOrders::indexOf(rows, waiting.at(i).wholeOrder());
        rounds.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    // 51 timed runs after a warm-up.
    const double poll = Bench::medianMs(51, [&] { NewOrderPoll::run(db, FaxChoice::allOf(numbers), today); });
    std::printf("confirmation round trip (update, 10-day search of 20 numbers with %d orders, locate): median %.2f ms "
                "over %d orders\n",
                listed, Bench::median(rounds), n);
    std::printf("poll statement (20 numbers, today): median %.2f ms\n", poll);
    Bench::tableRow(QStringLiteral("confirmation round trip ms"), QString::number(Bench::median(rounds), 'f', 2));
    Bench::tableRow(QStringLiteral("poll statement ms"), QString::number(poll, 'f', 2));
    // Leave the confirmed orders waiting again for the next run.
    for (int i = 0; i < n; ++i) {
        StatementBuilder u;
        // Puts jend '6' back only on lines of these orders whose message is the confirmation's,
        // undoing the rounds above.
        u.add(QStringLiteral("update jufax set jend='6' where jktel=:a and jkcode=:b and jpno=:c and jendmsg=:m"));
        u.setParam(QStringLiteral("a"), waiting.at(i).faxNumber);
        u.setParam(QStringLiteral("b"), waiting.at(i).group->shopCode);
        u.setParam(QStringLiteral("c"), waiting.at(i).orderNumber);
        u.setParam(QStringLiteral("m"), ReceiptConfirmation::confirmedMessage());
        db.execute(u.statement());
    }
    return 0;
}
