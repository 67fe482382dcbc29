// The list statement as text: its fixed lines, the fax-number condition in
// every form, and the refusals that come before it. No database needed.
#include "db/DbConnection.h"
#include "db/StatementBuilder.h"
#include "orders/OrderSearch.h"

#include <QtTest>

namespace {

// Lines buildStatement emits before any fax condition, compared as a whole QStringList, so every
// blank inside them matters. Adjacent literals join, which makes the select list one entry and the
// head five entries. The date bounds come from the request and are written with dots.
const QStringList kHead = {
    // The order's state code: waiting while any line waits, else the lowest
    // code. No label: the client names the state.
    "select jdate,jtime,jno,jqno,jsenddate,jsendtime,jkcode,jkfcode,jkfname,mname,maddr,jktel,jcname,jendmsg,jpno,"
    "case when max(jend = '6') = 1 then '6' else min(jend) end jend,jkddname,motel,mofax,jcheck,format(sum(jqnty),0) "
    "qnty",
    "  from jufax    ",
    " left outer join jumchul on jkcode=mcode ",
    " where jdate >= '2009.09.01' ",
    "   and jdate <= '2009.09.11' ",
};
// Closes every statement, after the fax line and any shop line; the grouping gives one row per
// order number and fax number.
const QStringList kTail = {" group by jpno, jktel", " order by jdate desc,jtime desc"};

// Every test that compares with kHead must use this date span. The shop defaults to empty, which
// adds no shop line.
OrderSearchRequest request(const QStringList &items, int selected, const QString &shop = {})
{
    return {QDate(2009, 9, 1), QDate(2009, 9, 11), FaxChoice{items, selected}, shop};
}

} // namespace

class TestOrderStatement : public QObject {
    Q_OBJECT
private:
private slots:
    // Index 0 is the leading entry, meaning every number. With two or more numbers they are ORed
    // inside a two-line bracket; with a single number it is bound alone, as it also is for -1. A
    // positive index binds just that item, and -1 among several numbers takes typed text, which is
    // empty in these requests. A bracketed suffix such as ' (x)' is left out of the bound number,
    // and a quote travels inside the parameter, never into the statement text.
    void faxCondition_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("condition");
        QTest::addColumn<QStringList>("numbers"); // bound to :FAX1, :FAX2, ...
        // What buildStatement returns: in every row here, the last number bound or the empty typed
        // text.
        QTest::addColumn<QString>("last");
        QTest::newRow("one number, all selected")
            << QStringList{"전체", "021112222"} << 0 << QStringList{"   and jktel =  :FAX1 "}
            << QStringList{"021112222"} << "021112222";
        QTest::newRow("one number, nothing selected")
            << QStringList{"전체", "021112222"} << -1 << QStringList{"   and jktel =  :FAX1 "}
            << QStringList{"021112222"} << "021112222";
        QTest::newRow("two, second selected") << QStringList{"전체", "0211", "0322"} << 2
                                              << QStringList{"   and jktel =  :FAX1 "} << QStringList{"0322"} << "0322";
        QTest::newRow("two, all") << QStringList{"전체", "0211", "0322"} << 0
                                  << QStringList{"   and (   ", "jktel = :FAX1 or jktel = :FAX2  )"}
                                  << QStringList{"0211", "0322"} << "0322";
        QTest::newRow("three, all, item with bracket")
            << QStringList{"전체", "0211 (x)", "0322", "0433"} << 0
            << QStringList{"   and (   ", "jktel = :FAX1 or jktel = :FAX2 or jktel = :FAX3  )"}
            << QStringList{"0211", "0322", "0433"} << "0433";
        QTest::newRow("typed text") << QStringList{"전체", "0211", "0322"} << -1
                                    << QStringList{"   and jktel =  :FAX1 "} << QStringList{""} << "";
        QTest::newRow("quote in a number stays a value")
            << QStringList{"전체", "02'11", "0322"} << 1 << QStringList{"   and jktel =  :FAX1 "}
            << QStringList{"02'11"} << "02'11";
    }
    void faxCondition()
    {
        QFETCH(QStringList, items);
        QFETCH(int, selected);
        QFETCH(QStringList, condition);
        QFETCH(QStringList, numbers);
        StatementBuilder q;
        const QString last = OrderSearch::buildStatement(q, request(items, selected));
        QTEST(last, "last");
        QCOMPARE(q.lines(), kHead + condition + kTail);
        // Parameters are numbered from 1 in item order, so the i-th expected number is bound as
        // FAX(i+1); in 'two, all', for example, FAX2 holds 0322.
        for (int i = 0; i < numbers.size(); ++i)
            QCOMPARE(q.param(QStringLiteral("FAX%1").arg(i + 1)), numbers.at(i));
    }

    // Blanks and tabs alone count as no shop; any other text is trimmed and bound between two %
    // signs.
    void shopCondition_data()
    {
        QTest::addColumn<QString>("shop");
        QTest::addColumn<bool>("added");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blanks only") << "   \t" << false;
        QTest::newRow("word") << " 문고 " << true;
    }
    void shopCondition()
    {
        QFETCH(QString, shop);
        QFETCH(bool, added);
        StatementBuilder q;
        OrderSearch::buildStatement(q, request({"전체", "0211"}, 0, shop));
        QCOMPARE(q.lines().contains(OrderSearch::shopCondition()), added);
        if (added)
            QCOMPARE(q.param("shop"), QStringLiteral("%문고%"));
        // Head, one fax line, the shop line if added, then the tail: 5 + 1 + 1 + 2 = 9 lines with
        // a shop, 8 without.
        QCOMPARE(q.lines().size(), kHead.size() + 1 + (added ? 1 : 0) + kTail.size());
    }

    // Ten days between the dates passes and eleven is refused, and the count holds across a year
    // end too; a start after the end is not refused here. The items column keeps that many entries
    // from the front of the list, so 1 leaves only the leading entry, and the missing-number
    // refusal wins over a too-long period.
    void check_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("outcome");
        const int opened = int(SearchOutcome::Listed);
        const int tooLong = int(SearchOutcome::PeriodTooLong);
        const int nothing = int(SearchOutcome::NothingToSearch);
        QTest::newRow("10 days") << QDate(2009, 9, 1) << QDate(2009, 9, 11) << 2 << opened;
        QTest::newRow("11 days") << QDate(2009, 9, 1) << QDate(2009, 9, 12) << 2 << tooLong;
        QTest::newRow("same day") << QDate(2009, 9, 1) << QDate(2009, 9, 1) << 3 << opened;
        QTest::newRow("start after end") << QDate(2009, 9, 12) << QDate(2009, 9, 1) << 2 << opened;
        QTest::newRow("over a year end") << QDate(2009, 12, 25) << QDate(2010, 1, 4) << 2 << opened;
        QTest::newRow("no number") << QDate(2009, 9, 1) << QDate(2009, 9, 2) << 1 << nothing;
        QTest::newRow("no number, too long") << QDate(2009, 9, 1) << QDate(2009, 9, 30) << 0 << nothing;
    }
    void check()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, items);
        QStringList list{"전체", "0211", "0322"};
        // Index 0 is kept even when only the leading entry, or nothing, remains.
        OrderSearchRequest r{from, to, FaxChoice{list.mid(0, items), 0}, {}};
        QFETCH(int, outcome);
        // Compared as int, since the data columns hold the enum's values.
        QCOMPARE(int(OrderSearch::check(r)), outcome);
    }

    // Refused before any statement: the connection (never opened here) is not asked.
    void refusedSearchSendsNothing()
    {
        // Built from default settings and never opened, so isConnected afterwards shows that run
        // refused before asking the connection for anything.
        DbConnection db{DatabaseSettings{}};
        OrderSearchRequest r{QDate(2009, 9, 1), QDate(2009, 9, 12), FaxChoice{{"전체", "0211"}, 0}, {}};
        const SearchResult result = OrderSearch::run(db, r);
        QCOMPARE(result.outcome, SearchOutcome::PeriodTooLong);
        QVERIFY(result.rows.isEmpty());
        QVERIFY(!db.isConnected());
        // Compared in full, so the refusal's wording is part of what this test holds fixed.
        QCOMPARE(OrderSearch::periodTooLongMessage(), QStringLiteral("검색기간은 10일을 초과할 수 없습니다."));
    }
};

// No application object is created, since nothing here needs an event loop.
QTEST_APPLESS_MAIN(TestOrderStatement)
#include "tst_orderstatement.moc"
