// Many orders at once against the private server: choosing every waiting
// order, confirming each (with a second desk confirming one in the middle),
// laying out the sheets and writing one workbook per order.
#include "AppError.h"
#include "batch/BatchOutput.h"
#include "batch/OrderBatch.h"
#include "db/DbConnection.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <thread>

using namespace std::chrono_literals;

namespace {

const QString kA = QStringLiteral("021112222");
const QString kB = QStringLiteral("0311234567");
const QString kC = QStringLiteral("0519998888");
// Sorts before kA in the order-key index, so a lock on kA's order (which also
// takes the index entry after it) leaves this number's orders free.
const QString kBefore = QStringLiteral("0111111111");

// An order named with a shop code to check.
OrderKey key(const QString &fax, const QString &shop, const QString &order)
{
    return {order, fax, ShopGroup{shop, {}}};
}

// A whole order.
OrderKey whole(const QString &fax, const QString &order)
{
    return {order, fax, std::nullopt};
}

using OrderBatch::Outcome;

QStringList summary(const QList<OrderBatch::Result> &results)
{
    QStringList out;
    for (const auto &r : results)
        out << r.order.orderNumber + ':' + OrderBatch::outcomeName(r.outcome);
    return out;
}

} // namespace

class TestOrderBatch : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DbConnection> db_;
    QString day(int offset) const { return QDate::currentDate().addDays(offset).toString("yyyy.MM.dd"); }
    void order(const QString &jpno, const QString &fax, const QStringList &states, int dayOffset = 0,
               const QString &time = "10:00")
    {
        for (const QString &s : states)
            TestDb::Line().order(jpno).fax(fax).state(s).on(day(dayOffset)).at(time).addTo(*db_);
    }
    QString sendTimes(const QString &jpno, const QString &fax)
    {
        return TestDb::adminSql(
            QStringLiteral("select group_concat(concat(jend,'|',jsendtime) order by jsendtime separator ';') "
                           "from jufax where jpno='%1' and jktel='%2'")
                .arg(jpno, fax));
    }

    // Another session takes an order's lines and keeps them until the returned
    // connection rolls back.
    std::unique_ptr<DbConnection> lockOrder(const QString &jpno)
    {
        auto holder = std::make_unique<DbConnection>(TestDb::settings());
        TestDb::execute(*holder, "start transaction");
        // Through the order's key, so the lock covers that order's lines only.
        TestDb::select(*holder, "select * from jufax where jktel = '" + kA + "' and jpno = '" + jpno + "' for update");
        return holder;
    }

private slots:
    void init()
    {
        db_ = std::make_unique<DbConnection>(TestDb::settings());
        TestDb::reset(*db_);
    }

    void waitingOrdersOfTheNumbersAndDates()
    {
        order("000001", kA, {"6", "6"}, 0, "09:00");
        order("000002", kA, {"4", "6"}, -1, "11:00"); // one line still waiting
        order("000003", kA, {"4", "4"}, 0, "12:00");  // done
        order("000004", kB, {"6"}, -2, "08:00");
        order("000005", kB, {"7"}, 0);  // failed sending: not waiting
        order("000006", kA, {"6"}, -5); // before the period
        order("000007", kC, {"6"}, 0);  // a number not asked for
        OrderSearchRequest request{
            QDate::currentDate().addDays(-3), QDate::currentDate(), FaxChoice::allOf({kA, kB}), {}};
        QStringList found;
        for (const OrderListRow &row : OrderBatch::waitingOrders(*db_, request))
            found << row.orderNumber + '@' + row.faxNumber;
        QCOMPARE(found, QStringList({"000001@" + kA, "000002@" + kA, "000004@" + kB}));

        // The shop text narrows as in the search; nothing registered finds nothing.
        request.shopText = "없는서점";
        QVERIFY(OrderBatch::waitingOrders(*db_, request).isEmpty());
        QVERIFY(OrderBatch::waitingOrders(*db_, {QDate::currentDate(), QDate::currentDate(), FaxChoice::allOf({}), {}})
                    .isEmpty());
        // The period rule of the search holds.
        request.from = QDate::currentDate().addDays(-11);
        QVERIFY_THROWS_EXCEPTION(AppError, OrderBatch::waitingOrders(*db_, request));
    }

    void confirmationReportsEachOrderWithASecondDeskInTheMiddle()
    {
        order("000001", kA, {"6", "6"});
        order("000002", kA, {"6"});
        order("000003", kB, {"6", "6", "6"});
        order("000004", kB, {"4"}); // done long ago
        const QList<OrderKey> keys{key(kA, "00001", "000001"), key(kA, "00001", "000002"), key(kB, "00001", "000003"),
                                   key(kB, "00001", "000004"), key(kB, "00001", "999999"), key(kA, "00999", "000002")};
        DbConnection otherDesk(TestDb::settings());
        QList<qsizetype> seen;
        const auto results = OrderBatch::confirm(*db_, keys, QTime(9, 30), [&](qsizetype i) {
            seen << i;
            if (i == 1) // the other desk takes order 000002 in just before this batch reaches it
                QCOMPARE(ReceiptConfirmation::confirm(otherDesk, keys.at(1), QTime(9, 29)), 1u);
        });
        QCOMPARE(seen, QList<qsizetype>({0, 1, 2, 3, 4, 5}));
        QCOMPARE(summary(results), QStringList({"000001:changed", "000002:already-done", "000003:changed",
                                                "000004:already-done", "999999:failed", "000002:failed"}));
        QCOMPARE(results.at(0).detail, QStringLiteral("2"));
        QCOMPARE(results.at(2).detail, QStringLiteral("3"));
        QCOMPARE(results.at(1).detail, QStringLiteral("성공"));
        QVERIFY(results.at(4).detail.contains("999999"));
        QVERIFY(results.at(5).detail.contains("00999"));
        QVERIFY(!OrderBatch::succeeded(results));
        QVERIFY(OrderBatch::succeeded(results.mid(0, 4)));
        // Confirmed once: the other desk's time stays on its order.
        QCOMPARE(sendTimes("000002", kA), QStringLiteral("4|09:29"));
        QCOMPARE(sendTimes("000001", kA), QStringLiteral("4|09:30;4|09:30"));
        QCOMPARE(TestDb::adminSql("select count(*) from jufax where jend='6'"), QStringLiteral("0"));

        // The same batch again changes nothing.
        const auto again = OrderBatch::confirm(*db_, keys.mid(0, 3), QTime(10, 0));
        QCOMPARE(summary(again), QStringList({"000001:already-done", "000002:already-done", "000003:already-done"}));
        QCOMPARE(sendTimes("000001", kA), QStringLiteral("4|09:30;4|09:30"));
    }

    // An order of two shop groups, named by either code or by its list row:
    // changed once, whole; then already done, never failed.
    void twoGroupOrderByEitherCode()
    {
        TestDb::Line().order("000001").fax(kA).shop("00001").on(day(0)).addTo(*db_);
        TestDb::Line().order("000001").fax(kA).shop("00002").on(day(0)).addTo(*db_);
        TestDb::Line().order("000001").fax(kA).shop("00002").on(day(0)).addTo(*db_);
        OrderSearchRequest request{QDate::currentDate(), QDate::currentDate(), FaxChoice::allOf({kA}), {}};
        const QList<OrderListRow> listed = OrderBatch::waitingOrders(*db_, request);
        QCOMPARE(listed.size(), 1);
        const OrderKey fromList = listed.first().key();
        QVERIFY(!fromList.group);
        const QList<OrderKey> keys{fromList, key(kA, "00001", "000001"), key(kA, "00002", "000001")};
        auto results = OrderBatch::confirm(*db_, keys, QTime(9, 30));
        QCOMPARE(summary(results), QStringList({"000001:changed", "000001:already-done", "000001:already-done"}));
        QCOMPARE(results.at(0).detail, QStringLiteral("3"));
        QCOMPARE(sendTimes("000001", kA), QStringLiteral("4|09:30;4|09:30;4|09:30"));
        results = OrderBatch::confirm(*db_, keys.mid(1), QTime(10, 0));
        QCOMPARE(summary(results), QStringList({"000001:already-done", "000001:already-done"}));
        QVERIFY(OrderBatch::waitingOrders(*db_, request).isEmpty());
    }

    void sessionLostBetweenOrders()
    {
        order("000001", kA, {"6"});
        order("000002", kA, {"6"});
        const QList<OrderKey> keys{key(kA, "00001", "000001"), key(kA, "00001", "000002")};
        db_->connect();
        const unsigned long first = db_->threadId();
        const auto results = OrderBatch::confirm(*db_, keys, QTime(9, 30), [&](qsizetype i) {
            if (i == 0) // the session dies between the batch's statements
                TestDb::adminSql(QStringLiteral("kill %1").arg(first));
        });
        // The dead session is found before the update goes out: the client
        // connects again and the batch goes on, each order confirmed once.
        QCOMPARE(summary(results), QStringList({"000001:changed", "000002:changed"}));
        QVERIFY(db_->threadId() != first);
    }

    // A lock held elsewhere fails its order (nothing changed); the next goes on.
    void lockedOrderFailsAlone()
    {
        order("000001", kA, {"6"});
        order("000002", kBefore, {"6"});
        auto holder = lockOrder("000001");
        DatabaseSettings s = TestDb::settings();
        s.deadline = 4; // the server waits for a lock half of it
        DbConnection db(s);
        const auto results =
            OrderBatch::confirm(db, {key(kA, "00001", "000001"), key(kBefore, "00001", "000002")}, QTime(9, 30));
        TestDb::rollback(*holder);
        QVERIFY2(summary(results) == QStringList({"000001:failed", "000002:changed"}),
                 qPrintable(results.at(1).detail));
        QCOMPARE(results.at(0).detail, ReceiptConfirmation::lockedMessage());
        QCOMPARE(sendTimes("000001", kA), QStringLiteral("6|"));
    }

    // The update was sent and its session died: that order is unknown, said
    // so; the batch connects again for the next one.
    void lostAnswerIsUnknown()
    {
        order("000001", kA, {"6"});
        order("000002", kBefore, {"6"});
        auto holder = lockOrder("000001");
        DatabaseSettings s = TestDb::settings();
        s.deadline = 60;
        DbConnection db(s);
        db.connect();
        const QString id = QString::number(db.threadId());
        QList<OrderBatch::Result> results;
        std::thread batch([&] {
            results =
                OrderBatch::confirm(db, {key(kA, "00001", "000001"), key(kBefore, "00001", "000002")}, QTime(9, 30));
        });
        // Wait (bounded) until the first update waits for the lock, then end its session.
        bool waiting = false;
        for (int i = 0; i < 200 && !waiting; ++i) {
            waiting = TestDb::adminSql("select count(*) from information_schema.processlist where id = " + id
                                       + " and info like '%update  jufax%'")
                      == "1";
            if (!waiting)
                std::this_thread::sleep_for(50ms);
        }
        TestDb::adminSql("kill " + id);
        batch.join();
        TestDb::rollback(*holder);
        QVERIFY(waiting);
        QVERIFY2(summary(results) == QStringList({"000001:unknown", "000002:changed"}),
                 qPrintable(results.at(1).detail));
        QCOMPARE(results.at(0).detail, ReceiptConfirmation::outcomeUnknownMessage());
        QVERIFY(!OrderBatch::succeeded(results));
        QCOMPARE(sendTimes("000001", kA), QStringLiteral("6|")); // killed before it could apply
    }

    void sheetsOfTheOrdersFound()
    {
        order("000001", kA, {"6", "6"});
        order("000002", kB, {"4"});
        const auto sheets =
            BatchOutput::orderSheets(*db_, {whole(kA, "000001"), whole(kA, "999999"), whole(kB, "000002")});
        QCOMPARE(summary(sheets.results), QStringList({"000001:done", "999999:failed", "000002:done"}));
        QCOMPARE(sheets.report.pages.size(), 2);
        QCOMPARE(sheets.report.itemsNamed(0, "jdname").size(), 2);
        QCOMPARE(sheets.report.itemsNamed(1, "jdname").size(), 1);
        QCOMPARE(sheets.report.itemsNamed(1, "date").size(), 1);
    }

    void oneWorkbookPerOrder()
    {
        order("000001", kA, {"6", "6"});
        order("000002", kA, {"6"});
        order("000003", kB, {"6"});
        order("000004", kC, {"6"});
        QTemporaryDir dir;
        // A folder where order 000004's workbook would go: refused, the others written.
        QVERIFY(QDir(dir.path()).mkdir(kC + ".xls"));
        const auto results = BatchOutput::exportWorkbooks(
            *db_,
            {whole(kA, "000001"), whole(kA, "000002"), whole(kB, "000003"), whole(kB, "999999"), whole(kC, "000004")},
            dir.path());
        QCOMPARE(summary(results),
                 QStringList({"000001:done", "000002:done", "000003:done", "999999:failed", "000004:failed"}));
        // kB has two orders in the batch (one missing), so each takes its order number.
        QCOMPARE(results.at(0).detail, QDir(dir.path()).filePath(kA + "_000001.xls"));
        QCOMPARE(results.at(1).detail, QDir(dir.path()).filePath(kA + "_000002.xls"));
        QCOMPARE(results.at(2).detail, QDir(dir.path()).filePath(kB + "_000003.xls"));
        QStringList files = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
        QCOMPARE(files, QStringList({kA + "_000001.xls", kA + "_000002.xls", kB + "_000003.xls"}));
        // One order of its number keeps the one-order name; an order number that cannot name a file is refused.
        QCOMPARE(BatchOutput::workbookPath("/x", whole(kA, "000001"), false), QStringLiteral("/x/") + kA + ".xls");
        QVERIFY_THROWS_EXCEPTION(AppError, BatchOutput::workbookPath("/x", whole(kA, "../a"), true));
    }
};

QTEST_GUILESS_MAIN(TestOrderBatch)
#include "tst_orderbatch.moc"
