// Round trips to the database per action, counted by a proxy in front of the
// private server: what each action costs on a distant link, whatever the
// machine's speed. Also: kept order lines never outlive a refresh.
#include "DelayProxy.h"
#include "orders/OrderLines.h"
#include "orders/OrderLinesPrefetch.h"
#include "receipt/NewOrderPoll.h"
#include "support/WindowFixture.h"
#include "widgets/DataGrid.h"
#include "widgets/GridModel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QProcess>
#include <QTableView>
#include <QTimer>

namespace {

const QString kFirst = QStringLiteral("021112222");

QString number(int i)
{
    return i == 0 ? kFirst : QStringLiteral("0311%1").arg(i, 5, 10, QLatin1Char('0'));
}

} // namespace

class TestRoundTrips : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DbConnection> db_;
    std::unique_ptr<DelayProxy> proxy_;
    std::unique_ptr<WindowFixture> f_;
    long connectTrips_ = 0;
    const QString today_ = QDate::currentDate().toString("yyyy.MM.dd");

    void order(const QString &jpno, const QStringList &titles, const QString &state = QStringLiteral("4"),
               const QString &fax = kFirst)
    {
        for (const QString &title : titles) {
            TestDb::Line l;
            l.jpno = jpno;
            l.jktel = fax;
            l.jdate = today_;
            l.jtime = QStringLiteral("1%1:00").arg(jpno.right(1));
            l.jdname = title;
            l.jend = state;
            TestDb::addLine(*db_, l);
        }
    }

    // The window on `count` registered numbers, all verified, through the proxy.
    MainWindow &start(int count)
    {
        QStringList entries;
        for (int i = 0; i < count; ++i) {
            TestDb::addAccount(*db_, i + 1, number(i), "1234");
            entries << number(i) + "(1234)";
        }
        f_->registerNumbers(entries.join(','));
        proxy_->resetCounts();
        MainWindow &w = f_->start();
        w.findChild<QTimer *>("pollTimer")->stop();
        return w;
    }

    // The trips an action costs, its answers awaited; making a connection
    // (the commands' worker makes its own at its first statement) not counted.
    long tripsOf(const std::function<void()> &action)
    {
        const long before = proxy_->roundTrips();
        const long connectionsBefore = proxy_->connections();
        action();
        if (f_->window && !answered(*f_->window))
            return -1;
        return proxy_->roundTrips() - before - (proxy_->connections() - connectionsBefore) * connectTrips_;
    }

    QStringList shownTitles(MainWindow &w)
    {
        QStringList titles;
        for (int r = 0; r < w.findChild<DataGrid *>("orderLines")->model()->rowCount(); ++r)
            titles << w.findChild<DataGrid *>("orderLines")->model()->text(r, 2);
        return titles;
    }

    int listRowOf(MainWindow &w, const QString &jpno)
    {
        for (int r = 0; r < w.findChild<DataGrid *>("orderList")->model()->rowCount(); ++r)
            if (w.findChild<DataGrid *>("orderList")->model()->text(r, 1) == jpno)
                return r;
        return -1;
    }

private slots:
    void init()
    {
        db_ = std::make_unique<DbConnection>(TestDb::settings());
        TestDb::reset(*db_);
        TestDb::addShop(*db_, "00001", "서울문고");
        proxy_ = std::make_unique<DelayProxy>("127.0.0.1", TestDb::settings().port);
        // What making a connection costs, so that the figures below count what follows it.
        DatabaseSettings viaProxy = TestDb::settings();
        viaProxy.port = proxy_->port();
        {
            DbConnection probe(viaProxy);
            probe.connect();
            connectTrips_ = proxy_->roundTrips();
        }
        QVERIFY(connectTrips_ >= 1);
        // Its farewell counted before anything else is.
        QVERIFY(QTest::qWaitFor([this] { return proxy_->openConnections() == 0; }, 5000));
        f_ = std::make_unique<WindowFixture>();
        f_->databasePort = proxy_->port();
    }
    void cleanup()
    {
        f_.reset();
        proxy_.reset();
    }

    void startUp_data()
    {
        QTest::addColumn<int>("numbers");
        QTest::newRow("one number") << 1;
        QTest::newRow("twenty numbers") << 20;
    }
    void startUp()
    {
        QFETCH(int, numbers);
        order("000001", {"가", "나"});
        order("000002", {"다"}, "4", number(numbers - 1));
        MainWindow &w = start(numbers);
        QCOMPARE(comboItems(w.findChild<QComboBox *>("faxChoiceBox")).size(), numbers + 1);
        QCOMPARE(w.findChild<DataGrid *>("orderList")->model()->rowCount(), 2);
        QVERIFY(!shownTitles(w).isEmpty());
        // The accounts in one statement, the list once, the detail once,
        // beside making the window's one connection (its worker's).
        QCOMPARE(proxy_->connections(), 1L);
        QCOMPARE(proxy_->roundTrips() - connectTrips_, 3L);
    }

    void actions()
    {
        order("000001", {"가", "나"});
        order("000002", {"다"});
        order("000003", {"라", "마", "바"}, "6");
        MainWindow &w = start(2);
        QCOMPARE(w.findChild<DataGrid *>("orderList")->model()->rowCount(), 3);

        // Search: the list and the detail of its first order.
        QCOMPARE(tripsOf([&] { w.searchOrders(); }), 2L);
        QCOMPARE(w.findChild<DataGrid *>("orderList")->currentRow(), 0);

        // Moving to an order not shown since the refresh: one trip; back to one shown: none.
        QCOMPARE(tripsOf([&] { w.findChild<DataGrid *>("orderList")->setCurrentRow(1); }), 1L);
        QCOMPARE(tripsOf([&] { w.findChild<DataGrid *>("orderList")->setCurrentRow(2); }), 1L);
        const QStringList third = shownTitles(w);
        QCOMPARE(tripsOf([&] { w.findChild<DataGrid *>("orderList")->setCurrentRow(0); }), 0L);
        QCOMPARE(tripsOf([&] { w.findChild<DataGrid *>("orderList")->setCurrentRow(2); }), 0L);
        QCOMPARE(shownTitles(w), third);

        // Confirmation: the update, the list, the detail of the order it ends on.
        const int waiting = listRowOf(w, "000003");
        w.findChild<DataGrid *>("orderList")->setCurrentRow(waiting);
        QCOMPARE(tripsOf([&] { w.confirmReceipt(); }), 3L);
        QCOMPARE(
            w.findChild<DataGrid *>("orderList")->model()->text(w.findChild<DataGrid *>("orderList")->currentRow(), 1),
            QStringLiteral("000003"));
        QCOMPARE(shownTitles(w), (QStringList{"라", "마", "바"}));
        QCOMPARE(TestDb::adminSql("select count(*) from jufax where jend='6'"), QStringLiteral("0"));

        // Also when the order it ends on is not the list's first row: the
        // detail is read once, for that row.
        w.findChild<DataGrid *>("orderList")->setCurrentRow(listRowOf(w, "000001"));
        QVERIFY(answered(w));
        QVERIFY(w.findChild<DataGrid *>("orderList")->currentRow() > 0);
        QCOMPARE(tripsOf([&] { w.confirmReceipt(); }), 3L);
        QCOMPARE(
            w.findChild<DataGrid *>("orderList")->model()->text(w.findChild<DataGrid *>("orderList")->currentRow(), 1),
            QStringLiteral("000001"));
        QCOMPARE(shownTitles(w).size(), 2);

        // The poll that finds nothing waiting: one trip.
        QCOMPARE(tripsOf([&] { w.pollNewOrders(); }), 1L);
        w.findChild<QTimer *>("pollTimer")->stop();
        // The window's worker's connection alone.
        QCOMPARE(proxy_->connections(), 1L);
    }

    void commandLineSearch()
    {
        order("000001", {"가", "나"});
        TestDb::addAccount(*db_, 1, kFirst, "1234");
        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("FAXORDERS_DB_PORT", QString::number(proxy_->port()));
        cli.setProcessEnvironment(env);
        proxy_->resetCounts();
        const QString day = QDate::currentDate().toString("yyyy-MM-dd");
        cli.start(FAXORDERS_CLI_PATH, {"search", "--from", day, "--to", day, "--fax", kFirst + "(1234)"});
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 0);
        QVERIFY(QTest::qWaitFor([this] { return proxy_->openConnections() == 0; }, 5000));
        QVERIFY(cli.readAllStandardOutput().contains("000001"));
        // The connection, the password check of every number sent together
        // with the search, and the farewell that waits for nothing.
        QCOMPARE(proxy_->roundTrips(), connectTrips_ + 2);
    }

    void keptLinesNeverOutliveARefresh()
    {
        order("000001", {"가", "나"});
        order("000002", {"다"});
        MainWindow &w = start(1);
        const int first = listRowOf(w, "000001");
        const int second = listRowOf(w, "000002");
        w.findChild<DataGrid *>("orderList")->setCurrentRow(first);
        QVERIFY(answered(w));
        w.findChild<DataGrid *>("orderList")->setCurrentRow(second);
        QVERIFY(answered(w));
        // A line changed behind the client's back.
        TestDb::adminSql("update jufax set jdname='고친 제목' where jpno='000001' and jdname='나'");
        // Until the next refresh the order shows as it was read (no trip) ...
        QCOMPARE(tripsOf([&] { w.findChild<DataGrid *>("orderList")->setCurrentRow(first); }), 0L);
        QCOMPARE(shownTitles(w), (QStringList{"가", "나"}));
        // ... and after it, as the database holds it.
        w.searchOrders();
        QVERIFY(answered(w));
        w.findChild<DataGrid *>("orderList")->setCurrentRow(listRowOf(w, "000002"));
        QVERIFY(answered(w));
        w.findChild<DataGrid *>("orderList")->setCurrentRow(listRowOf(w, "000001"));
        QVERIFY(answered(w));
        QStringList shown = shownTitles(w);
        shown.sort();
        QCOMPARE(shown, (QStringList{"가", "고친 제목"}));

        // A confirmation refreshes too, also for the order it ends on.
        TestDb::adminSql("update jufax set jdname='다시 고친 제목' where jpno='000001' and jdname='가'");
        w.confirmReceipt();
        QVERIFY(answered(w));
        QCOMPARE(
            w.findChild<DataGrid *>("orderList")->model()->text(w.findChild<DataGrid *>("orderList")->currentRow(), 1),
            QStringLiteral("000001"));
        shown = shownTitles(w);
        shown.sort();
        QCOMPARE(shown, (QStringList{"고친 제목", "다시 고친 제목"}));
    }

    // With prefetch, the lines of the next order are read ahead on a second
    // connection: the move to it costs the window's connection nothing.
    void prefetchMakesTheNextMoveFree()
    {
        order("000001", {"가", "나"});
        order("000002", {"다"});
        order("000003", {"라", "마"});
        order("000004", {"사"});
        order("000005", {"아"});
        f_->prefetch = true;
        MainWindow &w = start(1);
        QVERIFY(w.prefetch());
        QCOMPARE(w.findChild<DataGrid *>("orderList")->currentSourceRow(), 0);
        auto keptRow = [&](int row) { return w.keptLines().contains(w.listedOrders().at(row).key()); };
        QVERIFY(QTest::qWaitFor([&] { return keptRow(1); }, 10000));
        const long windowConnection = 1; // the first the proxy accepted since the window started
        const long before = proxy_->roundTripsOfConnection(windowConnection);
        w.findChild<DataGrid *>("orderList")->setCurrentRow(1);
        QCOMPARE(proxy_->roundTripsOfConnection(windowConnection), before);
        QCOMPARE(shownTitles(w), QStringList{"사"}); // order 000004, the second newest
        QVERIFY(proxy_->connections() >= 2);

        // Every order read, then a refresh: it forgets what was read before
        // it (the orders far from the first stay unread), and reads ahead again.
        for (int row = 2; row < 5; ++row) {
            w.findChild<DataGrid *>("orderList")->setCurrentRow(row);
            QVERIFY(answered(w));
        }
        QVERIFY(QTest::qWaitFor([&] { return w.keptLines().size() == 5; }, 10000));
        w.searchOrders();
        QVERIFY(answered(w));
        QCOMPARE(w.findChild<DataGrid *>("orderList")->currentSourceRow(), 0);
        QVERIFY(keptRow(0));
        QVERIFY(!keptRow(3) && !keptRow(4));
        QVERIFY(QTest::qWaitFor([&] { return keptRow(1); }, 10000));
        QVERIFY(!keptRow(3) && !keptRow(4));
    }

    void keptLinesAreWhatAFreshQueryShows()
    {
        // Remarks, publishers and titles that sort differently by each key.
        for (const auto &[title, remark, publisher] : std::initializer_list<std::tuple<QString, QString, QString>>{
                 {"하", "**2", "나"}, {"가", "1", "다"}, {"나", "**1", "가"}, {"다", "", "가"}}) {
            TestDb::Line l;
            l.jdate = today_;
            l.jdname = title;
            l.jbigo = remark;
            l.jcname = publisher;
            TestDb::addLine(*db_, l);
        }
        order("000002", {"라"});
        MainWindow &w = start(1);
        const int row = listRowOf(w, "000001");
        w.findChild<DataGrid *>("orderList")->setCurrentRow(row);
        QVERIFY(answered(w));
        const QStringList fresh = shownTitles(w);
        QCOMPARE(fresh.size(), 4);
        w.findChild<DataGrid *>("orderList")->setCurrentRow(listRowOf(w, "000002"));
        QVERIFY(answered(w));
        QCOMPARE(tripsOf([&] { w.findChild<DataGrid *>("orderList")->setCurrentRow(row); }), 0L);
        QCOMPARE(shownTitles(w), fresh);
    }
};

QTEST_MAIN(TestRoundTrips)
#include "tst_roundtrips.moc"
