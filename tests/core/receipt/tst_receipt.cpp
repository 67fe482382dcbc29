// Receipt confirmation and the new-order poll against the private server.
#include "db/DbConnection.h"
#include "db/StatementBuilder.h"
#include "receipt/NewOrderPoll.h"
#include "receipt/ReceiptConfirmation.h"
#include "support/TestDatabase.h"
#include "text/Cp949Codec.h"

#include <QtTest>
#include <thread>

namespace {

const QString kA = QStringLiteral("021112222");
const QString kB = QStringLiteral("0311234567");

// An order named for a confirmation: a shop code to check, or none.
OrderKey orderKey(const QString &fax, const QString &shop, const QString &order)
{
    // An empty shop gives no ShopGroup, so confirm checks no shop code; the group's second member
    // stays empty.
    return {order, fax, shop.isEmpty() ? std::nullopt : std::optional(ShopGroup{shop, {}})};
}

} // namespace

class TestReceipt : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DbConnection> db_;
    // Today's date in the stored yyyy.MM.dd form; lines() uses it by default and the poll matches
    // against it.
    const QString today_ = QDate::currentDate().toString("yyyy.MM.dd");

    // Adds one jufax line to the order for each entry of states, titled 책1, 책2 and so on, all
    // marked sent at 01:00 on 2009.09.25 with the text 정상전송.
    void lines(const QString &jpno, const QString &fax, const QStringList &states, const QString &date = {},
               const QString &shop = "00001")
    {
        int i = 0;
        for (const QString &state : states) {
            TestDb::Line()
                .order(jpno)
                .fax(fax)
                .state(state)
                .shop(shop)
                .on(date.isEmpty() ? today_ : date)
                .sent("2009.09.25", "01:00", "정상전송")
                .title(QStringLiteral("책%1").arg(++i))
                .addTo(*db_);
        }
    }
    // Reads back each line of one order, fax and shop as "jend|jsendtime|HEX(jendmsg)|jsenddate",
    // ordered by jdname and joined with ';', for example "4|09:05|<hex>|2009.09.25"; the message
    // is compared as the hex of its stored bytes, so the stored encoding is checked and not only
    // the decoded text.
    QStringList states(const QString &jpno, const QString &fax = kA, const QString &shop = "00001")
    {
        return TestDb::adminSql(
                   QStringLiteral(
                       "select group_concat(concat(jend,'|',jsendtime,'|',hex(jendmsg),'|',jsenddate) "
                       "order by jdname separator ';') from jufax where jpno='%1' and jktel='%2' and jkcode='%3'")
                       .arg(jpno, fax, shop))
            .split(';');
    }
    // The confirmation text as MySQL's hex() shows it once stored in CP949: upper case, two digits
    // per byte.
    static QString confirmedHex()
    {
        return QString::fromLatin1(Cp949::encode(QStringLiteral("전용확인")).toHex().toUpper());
    }

private slots:
    // Every test gets a fresh connection and a reset database, so lines from one test never reach
    // another.
    void init()
    {
        db_ = std::make_unique<DbConnection>(TestDb::settings());
        TestDb::reset(*db_);
    }

    void waitingLinesBecomeDelivered_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QTime>("now");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("changed");
        // A confirmed line has state 4, the confirming time as HH:mm and the confirmation text,
        // while its send date stays 2009.09.25.
        const QString ok = "4|09:05|" + confirmedHex() + "|2009.09.25";
        const QString evening = "4|17:40|" + confirmedHex() + "|2009.09.25";
        const QString untouched5 =
            "5|01:00|" + QString::fromLatin1(Cp949::encode("정상전송").toHex().toUpper()) + "|2009.09.25";
        const QString untouched4 =
            "4|01:00|" + QString::fromLatin1(Cp949::encode("정상전송").toHex().toUpper()) + "|2009.09.25";
        // Each count includes the waiting line of the order's other shop group.
        QTest::newRow("three waiting, morning")
            << QStringList{"6", "6", "6"} << QTime(9, 5) << QStringList{ok, ok, ok} << 4;
        // Seconds are dropped, so 17:40:59 is stored as 17:40; the count of 2 is this line plus
        // the other shop group's waiting line.
        QTest::newRow("evening") << QStringList{"6"} << QTime(17, 40, 59) << QStringList{evening} << 2;
        // Only state-6 lines change, so the state-5 line keeps its 01:00 time and message; 3 is
        // the two waiting lines plus the other group's.
        QTest::newRow("mixed states") << QStringList{"6", "5", "6"} << QTime(9, 5) << QStringList{ok, untouched5, ok}
                                      << 3;
        // No line of this group is waiting, so only the other shop group's line changes.
        QTest::newRow("already delivered")
            << QStringList{"4", "5"} << QTime(9, 5) << QStringList{untouched4, untouched5} << 1;
    }
    void waitingLinesBecomeDelivered()
    {
        QFETCH(QStringList, before);
        QFETCH(QTime, now);
        lines("000001", kA, before);
        lines("000001", kB, {"6"});              // same number, other fax
        lines("000001", kA, {"6"}, {}, "00002"); // same number, other shop
        const quint64 changed = ReceiptConfirmation::confirm(*db_, orderKey(kA, "00001", "000001"), now);
        QTEST(int(changed), "changed");
        QTEST(states("000001"), "after");
        // The same order number under the other fax number stays waiting.
        QVERIFY(states("000001", kB).first().startsWith("6|"));
        // The order is taken in whole: its other shop group too, in the same statement.
        QCOMPARE(states("000001", kA, "00002").first().section('|', 0, 1), "4|" + now.toString("HH:mm"));
    }

    // A shop code given with the key must be one of the order's (compared
    // exactly); then every waiting line changes, else none.
    void shopCodeMustBeOneOfTheOrders_data()
    {
        QTest::addColumn<QString>("shop");
        QTest::addColumn<int>("changed");
        QTest::newRow("none given") << "" << 3;
        QTest::newRow("the first group's") << "00001" << 3;
        QTest::newRow("the second group's") << "A0002" << 3;
        QTest::newRow("another shop's") << "00003" << 0;
        QTest::newRow("another case") << "a0002" << 0;
    }
    void shopCodeMustBeOneOfTheOrders()
    {
        QFETCH(QString, shop);
        lines("000001", kA, {"6", "6"});
        lines("000001", kA, {"6"}, {}, "A0002");
        lines("000002", kA, {"6"}, {}, "00003"); // another order
        QTEST(int(ReceiptConfirmation::confirm(*db_, orderKey(kA, shop, "000001"), QTime(9, 5))), "changed");
        QFETCH(int, changed);
        // Four lines wait in total: three of order 000001 and one of 000002. For example, "00003"
        // belongs only to the other order, so 0 change and all 4 remain in state 6.
        QCOMPARE(TestDb::adminSql("select count(*) from jufax where jend='6'"), QString::number(4 - changed));
    }

    void secondConfirmationChangesNothing()
    {
        lines("000001", kA, {"6", "6"});
        // The second call finds no waiting line, so it reports 0 and the first send time of 09:05
        // stays.
        QCOMPARE(ReceiptConfirmation::confirm(*db_, orderKey(kA, "00001", "000001"), QTime(9, 5)), quint64(2));
        QCOMPARE(ReceiptConfirmation::confirm(*db_, orderKey(kA, "00001", "000001"), QTime(10, 0)), quint64(0));
        QVERIFY(states("000001").first().startsWith("4|09:05|"));
    }

    void emptyKeyMatchesNothing()
    {
        lines("000001", kA, {"6"});
        // A default OrderKey names no order, fax or shop.
        QCOMPARE(ReceiptConfirmation::confirm(*db_, {}, QTime(9, 5)), quint64(0));
    }

    // Two threads, each with its own connection, confirm the same three lines at once; their
    // reported counts must add up to exactly 3, so no line is counted by both.
    void racingConfirmationsChangeTheLinesOnce()
    {
        lines("000001", kA, {"6", "6", "6"});
        std::atomic<quint64> total = 0;
        auto confirmer = [&] {
            DbConnection own(TestDb::settings());
            total += ReceiptConfirmation::confirm(own, {"000001", kA, ShopGroup{"00001", {}}}, QTime::currentTime());
        };
        std::thread a(confirmer), b(confirmer);
        a.join();
        b.join();
        QCOMPARE(total.load(), quint64(3));
    }

    void alertTextIs54Bytes()
    {
        // The alert text must take 54 bytes in CP949 and contain exactly one carriage return.
        QCOMPARE(Cp949::byteLength(NewOrderPoll::alertText()), 54);
        QCOMPARE(NewOrderPoll::alertText().count(QChar(13)), 1);
    }

    void pollFindsTodaysWaitingOrders_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("waiting");
        // Index 0 is the 전체 item and takes every listed number: 000001 and 000002 for kA, plus
        // 000006 when kB is listed. Index 2 takes kB alone, and -1, where nothing is selected,
        // finds nothing.
        QTest::newRow("one number, all selected") << QStringList{"전체", kA} << 0 << 2;
        QTest::newRow("two numbers, all") << QStringList{"전체", kA, kB} << 0 << 3;
        QTest::newRow("two numbers, second") << QStringList{"전체", kA, kB} << 2 << 1;
        QTest::newRow("typed text") << QStringList{"전체", kA, kB} << -1 << 0;
    }
    void pollFindsTodaysWaitingOrders()
    {
        QFETCH(QStringList, items);
        QFETCH(int, selected);
        // Two lines but one order; the lines from yesterday and those in states 5 and 4 below must
        // not count.
        lines("000001", kA, {"6", "6"}); // today, waiting: one order
        lines("000002", kA, {"6"});      // another
        lines("000003", kA, {"6"}, QDate::currentDate().addDays(-1).toString("yyyy.MM.dd")); // yesterday
        lines("000004", kA, {"5"});
        lines("000005", kA, {"4"});
        lines("000006", kB, {"6"});
        const NewOrderPoll::Result r = NewOrderPoll::run(*db_, {items, selected}, QDate::currentDate());
        QVERIFY(r.ran);
        // Each order once, named by its fax number and order number.
        QTEST(int(r.orders.size()), "waiting");
        for (const WaitingOrder &o : r.orders) {
            QVERIFY2(QStringList({"000001", "000002", "000006"}).contains(o.orderNumber), qPrintable(o.orderNumber));
            QCOMPARE(o.faxNumber, o.orderNumber == "000006" ? kB : kA);
            QCOMPARE(r.orders.count(o), 1);
        }
    }

    void pollStatementSharesTheSearchCondition()
    {
        StatementBuilder poll;
        // The date is written into the statement, and each listed number becomes one bound :FAXn
        // term joined with or.
        QCOMPARE(NewOrderPoll::build(poll, {{"전체", kA, kB}, 0}, QDate(2009, 9, 25)), kB);
        QCOMPARE(poll.lines(),
                 (QStringList{"select jpno, jktel", "  from jufax    ", " left outer join jumchul on jkcode=mcode ",
                              " where jdate = '2009.09.25' ", "   and jend =  '6' ", "   and (   ",
                              "jktel = :FAX1 or jktel = :FAX2  )", " group by jpno, jktel", " order by jdate desc"}));
        // With only the 전체 item and no fax number, run issues no query and reports ran as false.
        const NewOrderPoll::Result none = NewOrderPoll::run(*db_, {{"전체"}, 0}, QDate::currentDate());
        QVERIFY(!none.ran);
    }
};

QTEST_GUILESS_MAIN(TestReceipt)
#include "tst_receipt.moc"
