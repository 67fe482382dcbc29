// The window's kept lines: shown again without a trip, never older than the
// last refresh, whatever order the answers arrive in.
#include "orders/OrderLinesCache.h"

#include <QtTest>

namespace {

OrderKey order(int n)
{
    return {QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')), QStringLiteral("021112222"), std::nullopt};
}

QList<OrderLineRow> lines(const QString &title)
{
    OrderLineRow line;
    line.title = title;
    return {line};
}

QString titleOf(const OrderLinesCache &cache, const OrderKey &key)
{
    const auto kept = cache.find(key);
    return kept && !kept->isEmpty() ? kept->first().title : QStringLiteral("(none)");
}

} // namespace

class TestOrderLinesCache : public QObject {
    Q_OBJECT
private slots:
    void linesOutliveNoRefresh()
    {
        OrderLinesCache cache;
        const quint64 first = cache.generation();
        QVERIFY(cache.keep(first, order(1), lines("가")));
        QCOMPARE(titleOf(cache, order(1)), QStringLiteral("가"));
        // Another fax number's order of the same number is another order.
        QVERIFY(!cache.contains({order(1).orderNumber, QStringLiteral("0311112222"), std::nullopt}));

        // A refresh is asked: until it answers the list still shows what was
        // read before, and so do the lines; a read asked before it and
        // answered after it is refused.
        const quint64 refresh = cache.refreshAsked();
        QCOMPARE(titleOf(cache, order(1)), QStringLiteral("가"));
        QVERIFY(!cache.keep(first, order(2), lines("나")));
        QVERIFY(!cache.contains(order(2)));
        // Read after it was asked: as new as the refresh.
        QVERIFY(cache.keep(refresh, order(3), lines("다")));

        cache.refreshAnswered(refresh);
        QVERIFY(!cache.contains(order(1)));
        QCOMPARE(titleOf(cache, order(3)), QStringLiteral("다"));
        QCOMPARE(cache.size(), 1);

        // A refresh superseded by a newer one: the older answer never comes;
        // the newer one forgets all that came before either.
        cache.refreshAsked();
        const quint64 newer = cache.refreshAsked();
        cache.refreshAnswered(newer);
        QCOMPARE(cache.size(), 0);
    }

    void readAgainReplacesAndTheLimitHolds()
    {
        OrderLinesCache cache;
        const quint64 g = cache.generation();
        QVERIFY(cache.keep(g, order(1), lines("가")));
        QVERIFY(cache.keep(g, order(1), lines("고친 가")));
        QCOMPARE(titleOf(cache, order(1)), QStringLiteral("고친 가"));
        for (int n = 2; n <= OrderLinesCache::kLimit; ++n)
            QVERIFY(cache.keep(g, order(n), lines("x")));
        QCOMPARE(cache.size(), OrderLinesCache::kLimit);
        // Full: a new order is not kept (the move reads it), one kept is renewed.
        QVERIFY(!cache.keep(g, order(OrderLinesCache::kLimit + 1), lines("x")));
        QVERIFY(cache.keep(g, order(1), lines("또 고친 가")));
        QCOMPARE(cache.size(), OrderLinesCache::kLimit);
    }
};

QTEST_MAIN(TestOrderLinesCache)
#include "tst_orderlinescache.moc"
