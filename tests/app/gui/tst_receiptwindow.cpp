// F9 in the window, the poll with its alert, and a poll on a stopped server.
#include "receipt/NewOrderPoll.h"
#include "support/WindowFixture.h"
#include "widgets/DataGrid.h"
#include "widgets/FlatButton.h"
#include "widgets/GridModel.h"
#include "widgets/PopupNotifier.h"
#include "widgets/PopupWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTableView>
#include <QTimer>

namespace {

const QString kA = QStringLiteral("021112222");

} // namespace

class TestReceiptWindow : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DbConnection> db_;
    std::unique_ptr<WindowFixture> f_;
    const QString today_ = QDate::currentDate().toString("yyyy.MM.dd");

    void order(const QString &jpno, const QString &time, const QStringList &states, const QString &date = {})
    {
        for (const QString &state : states)
            TestDb::Line().order(jpno).fax(kA).at(time).state(state).on(date.isEmpty() ? today_ : date).addTo(*db_);
    }
    QString listedState(MainWindow &w, const QString &jpno)
    {
        for (int r = 0; r < w.findChild<DataGrid *>("orderList")->model()->rowCount(); ++r)
            if (w.findChild<DataGrid *>("orderList")->model()->text(r, 1) == jpno)
                return w.findChild<DataGrid *>("orderList")->model()->text(r, 11);
        return "(not listed)";
    }

private slots:
    void init()
    {
        db_ = std::make_unique<DbConnection>(TestDb::settings());
        f_ = WindowFixture::withAccounts(*db_, {{kA, "1234"}});
    }
    void cleanup() { f_.reset(); }

    void f9ConfirmsTheCurrentOrderAndKeepsIt()
    {
        order("000001", "10:00", {"6", "6", "6"});
        order("000002", "11:00", {"6"});
        MainWindow &w = f_->start();
        w.findChild<QTimer *>("pollTimer")->stop();
        w.findChild<DataGrid *>("orderList")->setCurrentRow(1); // 000001, the older one
        QCOMPARE(w.currentOrder().orderNumber, QStringLiteral("000001"));
        w.findChild<QLineEdit *>("shopFilter")->setFocus();
        QTest::keyClick(w.findChild<QLineEdit *>("shopFilter"), Qt::Key_F9);
        QVERIFY(answered(w));
        QCOMPARE(w.currentOrder().orderNumber, QStringLiteral("000001"));
        QCOMPARE(w.findChild<DataGrid *>("orderList")->currentRow(), 1);
        QCOMPARE(listedState(w, "000001"), QStringLiteral("성공"));
        QCOMPARE(listedState(w, "000002"), QStringLiteral("수신대기"));
        QVERIFY(w.findChild<DataGrid *>("orderList")->view()->hasFocus());
        QCOMPARE(TestDb::adminSql("select count(*) from jufax where jpno='000001' and jend='4'"), QStringLiteral("3"));
        // Again on a confirmed order: nothing written, the selection kept.
        const QString time = TestDb::adminSql("select max(jsendtime) from jufax where jpno='000001'");
        QTest::mouseClick(w.findChild<FlatButton *>("confirmButton"), Qt::LeftButton);
        QVERIFY(answered(w));
        QCOMPARE(w.currentOrder().orderNumber, QStringLiteral("000001"));
        QCOMPARE(TestDb::adminSql("select max(jsendtime) from jufax where jpno='000001'"), time);
        QVERIFY(f_->messages.texts.isEmpty());
    }

    // An order of two shop groups (10 books for one shop, 20 for another):
    // the detail shows every line, group by group, with the shop shown; the
    // list says it waits while any line waits, whichever line the server
    // picks; F9 takes in every line; the poll then stops alerting.
    void twoGroupOrderIsShownAndConfirmedWhole_data()
    {
        QTest::addColumn<QString>("firstEntered"); // which group's line the server meets first
        QTest::addColumn<QString>("firstState");
        QTest::newRow("second group waits") << "00001"
                                            << "4";
        QTest::newRow("first group waits") << "00002"
                                           << "4";
        QTest::newRow("all wait") << "00002"
                                  << "6";
    }
    void twoGroupOrderIsShownAndConfirmedWhole()
    {
        QFETCH(QString, firstEntered);
        QFETCH(QString, firstState);
        TestDb::addShop(*db_, "00002", "부산책방");
        const QString second = firstEntered == "00001" ? "00002" : "00001";
        auto add = [&](const QString &shop, const QString &title, const QString &qnty, const QString &state) {
            TestDb::Line().order("000001").fax(kA).on(today_).shop(shop).title(title).quantity(qnty).state(state).addTo(
                *db_);
        };
        const QString title = firstEntered == "00001" ? "서울 책" : "부산 책";
        add(firstEntered, title, firstEntered == "00001" ? "10" : "20", firstState);
        add(second, firstEntered == "00001" ? "부산 책" : "서울 책", second == "00001" ? "10" : "20", "6");
        add("00002", "부산 둘째", "0", "6");
        order("000002", "09:00", {"4"});
        MainWindow &w = f_->start();
        w.findChild<QTimer *>("pollTimer")->stop();
        auto *list = w.findChild<DataGrid *>("orderList");
        auto *lines = w.findChild<DataGrid *>("orderLines");
        list->setCurrentRow(0);
        QCOMPARE(w.currentOrder().orderNumber, QStringLiteral("000001"));

        // Every line, the first shop's group first, each with its shop shown.
        QStringList titles, shops;
        for (int r = 0; r < lines->model()->rowCount(); ++r) {
            titles << lines->model()->text(r, 2);
            shops << lines->model()->text(r, 7);
        }
        QCOMPARE(titles, (QStringList{"서울 책", "부산 둘째", "부산 책"}));
        QCOMPARE(shops, (QStringList{"서울문고", "부산책방", "부산책방"}));
        QVERIFY(!lines->view()->isColumnHidden(7));
        // The footer's sum is the list's total.
        QCOMPARE(lines->footerText(3), QStringLiteral("30"));
        QCOMPARE(w.currentOrder().quantity, QStringLiteral("30"));
        // An order of one group shows no shop column.
        list->setCurrentRow(1);
        QVERIFY(lines->view()->isColumnHidden(7));
        list->setCurrentRow(0);

        // Waiting, in the list, the status bar and the selection of waiting orders.
        QCOMPARE(listedState(w, "000001"), QStringLiteral("수신대기"));
        QCOMPARE(w.findChild<QLabel *>("statusWaiting")->text(), QStringLiteral("수신대기 1건"));
        w.selectWaitingOrders();
        QCOMPARE(list->selectedSourceRows().size(), 1);
        QCOMPARE(w.currentOrder().orderNumber, QStringLiteral("000001"));
        w.pollNewOrders();
        QVERIFY(answered(w));
        w.findChild<QTimer *>("pollTimer")->stop();
        QCOMPARE(f_->messages.beeps(), 3);

        // F9: every line taken in, the list says so, the poll is quiet.
        QTest::keyClick(list->view(), Qt::Key_F9);
        QVERIFY(answered(w));
        QCOMPARE(TestDb::adminSql("select group_concat(jend order by jno) from jufax where jpno='000001'"),
                 QStringLiteral("4,4,4"));
        QCOMPARE(listedState(w, "000001"), QStringLiteral("성공"));
        QCOMPARE(w.findChild<QLabel *>("statusWaiting")->text(), QStringLiteral("수신대기 0건"));
        w.pollNewOrders();
        QVERIFY(answered(w));
        w.findChild<QTimer *>("pollTimer")->stop();
        QCOMPARE(f_->messages.beeps(), 3);
        QVERIFY(f_->messages.texts.isEmpty());
    }

    // A refresh the user did not start keeps the order the user picked (by
    // order number and fax number), so that F9 then takes in that order;
    // only when it is gone does the first row become current. A search the
    // user starts begins at the first row.
    void refreshKeepsTheSelectedOrder_data()
    {
        QTest::addColumn<QString>("refresh");
        QTest::addColumn<bool>("selectedGone");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedLines");
        QTest::newRow("poll") << "poll" << false << "000001" << 2;
        QTest::newRow("popup click") << "popup" << false << "000001" << 2;
        QTest::newRow("poll, order gone") << "poll" << true << "000003" << 1;
        QTest::newRow("popup click, order gone") << "popup" << true << "000003" << 1;
        QTest::newRow("user's search") << "search" << false << "000003" << 1;
    }
    void refreshKeepsTheSelectedOrder()
    {
        QFETCH(QString, refresh);
        QFETCH(bool, selectedGone);
        QFETCH(QString, expected);
        QFETCH(int, expectedLines);
        order("000001", "10:00", {"6", "6"});
        order("000002", "11:00", {"6"});
        MainWindow &w = f_->start();
        w.findChild<QTimer *>("pollTimer")->stop();
        auto *grid = w.findChild<DataGrid *>("orderList");
        grid->setCurrentRow(1); // 000001, the older one
        QVERIFY(answered(w));
        QCOMPARE(w.currentOrder().orderNumber, QStringLiteral("000001"));
        order("000003", "12:00", {"6"}); // arrives and is listed first
        if (selectedGone)
            TestDb::adminSql("delete from jufax where jpno='000001'");
        auto *shopFilter = w.findChild<QLineEdit *>("shopFilter");
        if (refresh == "poll") {
            w.pollNewOrders();
            QVERIFY(answered(w));
        } else if (refresh == "popup") {
            w.alertNewOrders();
            QTest::mouseClick(w.findChild<PopupNotifier *>("newOrderPopup")->popups().first(), Qt::LeftButton);
        } else {
            shopFilter->setFocus();
            QTest::keyClick(shopFilter, Qt::Key_F1);
        }
        QVERIFY(answered(w));
        QCOMPARE(listedState(w, "000003"), QStringLiteral("수신대기")); // the list was refreshed
        QCOMPARE(w.currentOrder().orderNumber, expected);
        QCOMPARE(grid->model()->text(grid->currentRow(), 1), expected);
        QCOMPARE(int(w.shownLines().size()), expectedLines);
        // F9 takes in the order now selected, and no other.
        shopFilter->setFocus();
        QTest::keyClick(shopFilter, Qt::Key_F9);
        QVERIFY(answered(w));
        QCOMPARE(TestDb::adminSql("select group_concat(distinct jpno) from jufax where jend='4'"), expected);
        QCOMPARE(w.currentOrder().orderNumber, expected);
        QVERIFY(f_->messages.errors.isEmpty());
    }

    void confirmationStaysWrittenWhenTheSearchRefuses()
    {
        order("000001", "10:00", {"6"});
        MainWindow &w = f_->start();
        w.findChild<QTimer *>("pollTimer")->stop();
        w.findChild<QDateEdit *>("fromDate")->setDate(QDate::currentDate().addDays(-11));
        w.confirmReceipt();
        QVERIFY(answered(w));
        QCOMPARE(f_->messages.texts, QStringList{"검색기간은 10일을 초과할 수 없습니다."});
        QCOMPARE(TestDb::adminSql("select jend from jufax where jpno='000001'"), QStringLiteral("4"));
        QCOMPARE(listedState(w, "000001"), QStringLiteral("수신대기")); // the old rows stay
    }

    void pollAlertsOnTodaysWaitingOrder()
    {
        order("000001", "10:00", {"6"});
        MainWindow &w = f_->start();
        QVERIFY(w.findChild<QTimer *>("pollTimer")->isActive());
        QCOMPARE(w.findChild<QTimer *>("pollTimer")->interval(), 1000);
        order("000002", "12:00", {"6"}); // arrives after the first search
        // The timer's first tick, run now rather than waited for.
        w.pollNewOrders();
        QVERIFY(answered(w));
        // The list was refreshed before the alert; the popup counts the
        // orders, names the number and says what to do in the two lines.
        QCOMPARE(listedState(w, "000002"), QStringLiteral("수신대기"));
        const auto popups = w.findChild<PopupNotifier *>("newOrderPopup")->popups();
        QCOMPARE(popups.size(), 1);
        QCOMPARE(popups.first()->text(), "수신대기 주문 2건\r" + kA + "\r" + NewOrderPoll::alertText());
        // Three beeps, each after half a second.
        QCOMPARE(f_->messages.noises, (QStringList{"pause 500", "beep", "pause 500", "beep", "pause 500", "beep"}));
        QVERIFY(w.findChild<QTimer *>("pollTimer")->isActive());
        QCOMPARE(w.findChild<QTimer *>("pollTimer")->interval(), 300000);
        // Clicking the popup searches again and closes it.
        order("000003", "13:00", {"6"});
        QTest::mouseClick(popups.first(), Qt::LeftButton);
        QVERIFY(answered(w));
        QCOMPARE(listedState(w, "000003"), QStringLiteral("수신대기"));
        QTRY_VERIFY(w.findChild<PopupNotifier *>("newOrderPopup")->popups().isEmpty());
    }

    void noAlertForYesterdayOrConfirmedOrders()
    {
        order("000001", "10:00", {"6"}, QDate::currentDate().addDays(-1).toString("yyyy.MM.dd"));
        order("000002", "10:00", {"4"});
        order("000003", "10:00", {"5"});
        MainWindow &w = f_->start();
        w.findChild<QTimer *>("pollTimer")->stop();
        w.pollNewOrders();
        QVERIFY(answered(w));
        QCOMPARE(f_->messages.beeps(), 0);
        QVERIFY(w.findChild<PopupNotifier *>("newOrderPopup")->popups().isEmpty());
        QVERIFY(w.findChild<QTimer *>("pollTimer")->isActive());
        QCOMPARE(w.findChild<QTimer *>("pollTimer")->interval(), 300000);
    }

    void pollIntervalFollowsTheSetting()
    {
        f_->pollSeconds = 45;
        MainWindow &w = f_->start();
        QCOMPARE(w.findChild<QTimer *>("pollTimer")->interval(), 1000); // the first look comes at once
        w.pollNewOrders();
        QVERIFY(answered(w));
        QCOMPARE(w.findChild<QTimer *>("pollTimer")->interval(), 45000);
        QVERIFY(w.findChild<QTimer *>("pollTimer")->isActive());
    }

    void noPollWithoutRegisteredNumber()
    {
        f_->registerNumbers(QString());
        MainWindow &w = f_->start();
        QVERIFY(!w.findChild<QTimer *>("pollTimer")->isActive());
    }

    // A poll finds a new order but the refresh after it fails: the order is
    // announced all the same, and the failure goes to the status bar.
    void anOrderFoundIsAnnouncedWhenTheRefreshFails()
    {
        order("000001", "10:00", {"4"});
        MainWindow &w = f_->start();
        w.findChild<QTimer *>("pollTimer")->stop();
        order("000002", "11:00", {"6"});
        // The search reads the shop's telephone, the poll does not.
        TestDb::adminSql("alter table jumchul change motel motel_away varchar(25) null");
        auto restore =
            qScopeGuard([] { TestDb::adminSql("alter table jumchul change motel_away motel varchar(25) null"); });
        w.pollNewOrders();
        QVERIFY(answered(w));
        QCOMPARE(f_->messages.beeps(), 3);
        QCOMPARE(w.findChild<PopupNotifier *>("newOrderPopup")->popups().size(), 1);
        QVERIFY(f_->messages.errors.isEmpty());
        QCOMPARE(listedState(w, "000002"), QStringLiteral("(not listed)"));
        QVERIFY(!w.listIsCurrent());
        QVERIFY(w.findChild<QLabel *>("statusConnection")->text().startsWith(QStringLiteral("오류")));
    }

    // The background poll reports a failure in the status bar, never in a
    // message box, and goes on; a search the user starts still says it in a
    // box, in Korean with the server's text as detail.
    void failedPollShowsInTheStatusBar()
    {
        order("000001", "10:00", {"6"});
        f_->messages.clock = QDateTime(QDate::currentDate(), QTime(9, 30, 0));
        MainWindow &w = f_->start();
        w.findChild<QTimer *>("pollTimer")->stop();
        auto *state = w.findChild<QLabel *>("statusConnection");
        QCOMPARE(state->text(), QStringLiteral("연결됨"));
        QCOMPARE(w.findChild<QLabel *>("statusListed")->text(), QStringLiteral("주문 1건"));
        QCOMPARE(w.findChild<QLabel *>("statusWaiting")->text(), QStringLiteral("수신대기 1건"));
        QCOMPARE(w.findChild<QLabel *>("statusLastRefresh")->text(), QStringLiteral("마지막 조회 09:30"));
        TestDb::server("stop");
        auto restart = qScopeGuard([] { TestDb::server("start"); });
        f_->messages.clock = f_->messages.clock.addSecs(300);
        for (int poll = 0; poll < 2; ++poll) {
            w.pollNewOrders();
            QVERIFY(answered(w));
            QVERIFY(w.findChild<QTimer *>("pollTimer")->isActive());
            QCOMPARE(w.findChild<QTimer *>("pollTimer")->interval(), 300000);
        }
        QVERIFY(f_->messages.errors.isEmpty());
        QCOMPARE(state->text(), QStringLiteral("서버에 연결할 수 없음 (09:35:00)"));
        // The server tried is named.
        const QString cannotConnect = QStringLiteral("데이터베이스 서버 %1:%2 에 연결할 수 없습니다.")
                                          .arg(TestDb::settings().host)
                                          .arg(TestDb::settings().port);
        QVERIFY2(state->toolTip().startsWith(cannotConnect), qPrintable(state->toolTip()));
        // The list is kept, and says since when it is the last known one.
        QCOMPARE(w.findChild<QLabel *>("statusLastRefresh")->text(),
                 QStringLiteral("마지막 조회 09:30 · 지금 연결 안 됨"));
        // A search the user starts: a box that says what to do, the server's text below.
        QTest::mouseClick(w.findChild<FlatButton *>("searchButton"), Qt::LeftButton);
        QVERIFY(answered(w));
        QCOMPARE(f_->messages.errors.size(), 1);
        QVERIFY2(f_->messages.errors.first().startsWith(cannotConnect), qPrintable(f_->messages.errors.first()));
        QVERIFY(f_->messages.errors.first().contains("\n\n자세한 내용: "));
        restart.dismiss();
        TestDb::server("start");
        // Back: the next poll reconnects and alerts.
        f_->messages.clock = f_->messages.clock.addSecs(300);
        order("000002", "11:00", {"6"});
        w.pollNewOrders();
        QVERIFY(answered(w));
        QCOMPARE(f_->messages.beeps(), 3);
        QCOMPARE(f_->messages.errors.size(), 1);
        QCOMPARE(state->text(), QStringLiteral("연결됨"));
        QCOMPARE(w.findChild<QLabel *>("statusLastRefresh")->text(), QStringLiteral("마지막 조회 09:40"));
        QCOMPARE(w.findChild<QLabel *>("statusWaiting")->text(), QStringLiteral("수신대기 2건"));
    }
};

QTEST_MAIN(TestReceiptWindow)
#include "tst_receiptwindow.moc"
