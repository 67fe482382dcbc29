// Several orders selected in the list, and F9, F12 and F5 on them.
#include "batch/OrderBatch.h"
#include "receipt/ReceiptConfirmation.h"
#include "support/WindowFixture.h"
#include "widgets/GridModel.h"

#include <QDir>
#include <QFileInfo>
#include <QTableView>

namespace {

// The fax number every test line is filed under and the account that init registers with password
// 1234; the expected messages spell it out as 021112222.
const QString kA = QStringLiteral("021112222");

} // namespace

// Each test gets a fresh connection and window fixture from init. Only the fixture is released in
// cleanup, before the next init replaces both.
class TestBatchWindow : public QObject {
    Q_OBJECT
private:
    // The test's own connection that rows are written through; cleanup leaves it alone, and the
    // next init replaces it.
    std::unique_ptr<DbConnection> db_;
    // Holds the window, the recorded messages, questions and opened folders, and the export
    // directory that the tests inspect.
    std::unique_ptr<WindowFixture> f_;
    // Computed once per test object in the yyyy.MM.dd form that the line builder's on() takes;
    // every line these tests add is dated with it.
    const QString today_ = QDate::currentDate().toString("yyyy.MM.dd");

    // Orders 000001..000004 at 10:00..13:00 (listed newest first: row 0 is
    // 000004), each of its own shop; `done` lists those already taken in.
    void addOrders(const QStringList &done = {})
    {
        // Indexed by i - 1, so shops[0] is never passed to addShop: only codes 00002..00004 are
        // added here. The F12 page titles rely on this order, with 000004 under the last name and
        // 000002 under the second.
        const char *shops[] = {"서울문고", "나래문고", "한빛서점", "푸른책방"};
        for (int i = 1; i <= 4; ++i) {
            // Worked example: i = 3 gives order 000003, shop 00003, time 12:00. The single-digit
            // padding holds only for i up to 9.
            const QString jpno = QStringLiteral("00000%1").arg(i);
            const QString code = QStringLiteral("0000%1").arg(i);
            if (i > 1)
                TestDb::addShop(*db_, code, shops[i - 1]);
            // Done orders get state 4 and the rest state 6, which is the state that waitingLines
            // counts as waiting.
            const QString state = done.contains(jpno) ? "4" : "6";
            // Each order gets two lines, so an untouched order reports "2" waiting lines and a
            // taken-in order reports "0".
            for (int line = 0; line < 2; ++line)
                TestDb::Line()
                    .order(jpno)
                    .fax(kA)
                    .shop(code)
                    .shopFax(code)
                    .at(QStringLiteral("%1:00").arg(9 + i))
                    .on(today_)
                    .state(state)
                    .addTo(*db_);
        }
    }
    // The poll timer is stopped so that no timed poll re-lists orders in the middle of a test;
    // polls then happen only when a test calls pollNewOrders.
    MainWindow &start()
    {
        MainWindow &w = f_->start();
        w.findChild<QTimer *>("pollTimer")->stop();
        return w;
    }
    DataGrid *grid(MainWindow &w) { return w.findChild<DataGrid *>("orderList"); }
    // Source rows index listedOrders, so they map straight to order numbers. The expected lists in
    // the tests come out in list order, newest first.
    QStringList selectedOrders(MainWindow &w)
    {
        QStringList orders;
        for (int row : grid(w)->selectedSourceRows())
            orders << w.listedOrders().at(row).orderNumber;
        return orders;
    }
    // Returns the count as text from adminSql, so callers compare against "0" or "2" rather than
    // numbers.
    static QString waitingLines(const QString &jpno)
    {
        return TestDb::adminSql("select count(*) from jufax where jend='6' and jpno='" + jpno + "'");
    }
    // The row is a model row, so with the newest order first, row 0 is 000004. The click lands at
    // the centre of that row's first cell.
    void clickRow(MainWindow &w, int row, Qt::KeyboardModifiers modifiers = {})
    {
        QTableView *view = grid(w)->view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers,
                          view->visualRect(grid(w)->model()->index(row, 0)).center());
    }

private slots:
    void init()
    {
        db_ = std::make_unique<DbConnection>(TestDb::settings());
        // Registers kA with password 1234 as the only account, which makes every line filed under
        // kA visible to the window.
        f_ = WindowFixture::withAccounts(*db_, {{kA, "1234"}});
    }
    void cleanup() { f_.reset(); }

    // The ways to select several rows; the detail follows the current row.
    void selectsSeveralRows_data()
    {
        // Columns: the gesture, the orders expected selected in list order, and the order expected
        // to be current afterwards.
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("current");
        QTest::newRow("ctrl-click") << "ctrl-click" << QStringList{"000004", "000002"} << "000002";
        QTest::newRow("shift-click") << "shift-click" << QStringList{"000004", "000003", "000002"} << "000002";
        QTest::newRow("shift+down") << "shift+down" << QStringList{"000004", "000003", "000002"} << "000002";
        // Select-all leaves the current row where the first click put it, so 000004 stays current.
        QTest::newRow("ctrl+a") << "ctrl+a" << QStringList{"000004", "000003", "000002", "000001"} << "000004";
        // Only 000003 and 000001 are still waiting, because the test marks 000004 and 000002 as
        // done. The waiting gestures select those two and make the first of them, 000003, current.
        QTest::newRow("waiting button") << "button" << QStringList{"000003", "000001"} << "000003";
        QTest::newRow("waiting key") << "ctrl+shift+a" << QStringList{"000003", "000001"} << "000003";
    }
    void selectsSeveralRows()
    {
        QFETCH(QString, gesture);
        QFETCH(QStringList, selected);
        QFETCH(QString, current);
        // 000004 and 000002 are taken in, so exactly 000003 and 000001 are left waiting.
        addOrders({"000004", "000002"});
        MainWindow &w = start();
        QTableView *view = grid(w)->view();
        // Every gesture starts with row 0 (000004) current and selected. A shift-click on row 2
        // spans 000003, while a ctrl-click on row 2 adds only 000002.
        clickRow(w, 0);
        if (gesture == "ctrl-click") {
            clickRow(w, 2, Qt::ControlModifier);
        } else if (gesture == "shift-click") {
            clickRow(w, 2, Qt::ShiftModifier);
        } else if (gesture == "shift+down") {
            // Two Shift+Down presses move the current row from 0 to 2, extending the selection
            // over three rows.
            QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
            QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
        } else if (gesture == "ctrl+a") {
            QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
        } else if (gesture == "button") {
            auto *button = w.findChild<FlatButton *>("selectWaitingButton");
            // The tooltip must name the same shortcut that the last branch sends as a key.
            QVERIFY(button->toolTip().contains("Ctrl+Shift+A"));
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        }
        QCOMPARE(selectedOrders(w), selected);
        QCOMPARE(w.currentOrder().orderNumber, current);
        QVERIFY(answered(w));
        // The detail pane follows the current order rather than the whole selection: its first
        // line must belong to the current order's shop.
        QCOMPARE(w.shownLines().value(0).shopCode, w.currentOrder().shopCode);
    }

    // A poll that lists a new order keeps the orders selected (rows moved).
    void pollKeepsSeveralSelected()
    {
        addOrders();
        MainWindow &w = start();
        clickRow(w, 0);
        // The selection is now 000004 and 000002, and the last click makes 000002 current.
        clickRow(w, 2, Qt::ControlModifier);
        // At 14:00, 000005 is newer than every listed order, so it takes row 0 and pushes the
        // selected orders down a row. The selection must follow the orders, not the row numbers.
        TestDb::Line().order("000005").fax(kA).at("14:00").on(today_).addTo(*db_);
        w.pollNewOrders();
        QVERIFY(answered(w));
        QCOMPARE(int(w.listedOrders().size()), 5);
        QCOMPARE(selectedOrders(w), (QStringList{"000004", "000002"}));
        QCOMPARE(w.currentOrder().orderNumber, QStringLiteral("000002"));
    }

    // One row selected, even after a wider selection was narrowed, is the
    // one-order flow: F9 takes in the current order without a message.
    void oneSelectedConfirmsTheCurrentOrderAlone()
    {
        addOrders();
        MainWindow &w = start();
        clickRow(w, 0);
        clickRow(w, 1, Qt::ControlModifier);
        clickRow(w, 0, Qt::ControlModifier); // 000004 unselected again
        clickRow(w, 1);                      // a plain click: 000003 alone
        QCOMPARE(selectedOrders(w), QStringList{"000003"});
        QTest::keyClick(&w, Qt::Key_F9);
        QVERIFY(answered(w));
        // Only 000003's two lines are taken in; each of the other orders keeps both of its lines
        // waiting.
        QCOMPARE(waitingLines("000003"), QStringLiteral("0"));
        for (const char *other : {"000001", "000002", "000004"})
            QCOMPARE(waitingLines(other), QStringLiteral("2"));
        // No summary text is shown in the one-order flow.
        QVERIFY(f_->messages.texts.isEmpty());
        QCOMPARE(w.currentOrder().orderNumber, QStringLiteral("000003"));
    }

    // F9 on every order: one changed by another desk in the middle is
    // reported as already done, one deleted meanwhile as failed; the others
    // are taken in, and the current order stays current.
    void f9ConfirmsEverySelectedOrder()
    {
        // 000001 starts taken in, so only three of the four selected orders are waiting when F9 is
        // pressed.
        addOrders({"000001"});
        MainWindow &w = start();
        // Clicking row 1 before select-all makes 000003 current, and the check near the end shows
        // it stays current through the batch.
        clickRow(w, 1); // 000003 current
        QTest::keyClick(grid(w)->view(), Qt::Key_A, Qt::ControlModifier);
        // Selected in shown order: 000004, 000003, 000002, 000001.
        QList<qsizetype> steps;
        // The hook runs before each order's confirmation with its index in the selection. Index 1
        // is 000003 and index 2 is 000002, because the selection is in list order.
        w.setBeforeEachConfirmation([&steps](qsizetype index) {
            steps << index;
            DbConnection other(TestDb::settings());
            if (index == 1) // another desk takes 000003 in
                ReceiptConfirmation::confirm(other, {"000003", kA, ShopGroup{"00003", {}}}, QTime(9, 0));
            if (index == 2)
                TestDb::execute(other, "delete from jufax where jpno='000002'");
        });
        QTest::keyClick(&w, Qt::Key_F9);
        QVERIFY(answered(w));
        // The hook also ran for index 3 (000001), so an order already done still goes through the
        // loop.
        QCOMPARE(steps, (QList<qsizetype>{0, 1, 2, 3}));
        QCOMPARE(f_->messages.texts.size(), 1);
        const QString message = f_->messages.texts.first();
        // Tally: 000004 is confirmed, 000003 and 000001 count as already done, and 000002 is
        // listed as failed under its fax number and order number.
        QVERIFY2(message.startsWith("선택한 주문 4건: 수신확인 1건, 이미 처리됨 2건\n실패 1건:\n  021112222 000002: "),
                 qPrintable(message));
        QCOMPARE(waitingLines("000004"), QStringLiteral("0"));
        // 000003 written once, by the other desk.
        QCOMPARE(TestDb::adminSql("select count(*) from jufax where jpno='000003' and jsendtime like '09:00%'"),
                 QStringLiteral("2"));
        QCOMPARE(w.currentOrder().orderNumber, QStringLiteral("000003"));
        QVERIFY(w.findChild<Panel *>("busyPanel")->isHidden());
        QVERIFY(f_->messages.errors.isEmpty());
    }

    // Several orders selected, one of them of two shop groups whose first
    // line is done: F9 takes in every line of each.
    void f9ConfirmsEveryLineOfEachSelectedOrder()
    {
        TestDb::addShop(*db_, "00002", "나래문고");
        // Order 000001 spans two shops: its first line (shop 00001) is already taken in and its
        // second is waiting.
        TestDb::Line().order("000001").fax(kA).shop("00001").at("10:00").on(today_).state("4").addTo(*db_);
        TestDb::Line().order("000001").fax(kA).shop("00002").at("10:00").on(today_).quantity("20").addTo(*db_);
        TestDb::Line().order("000002").fax(kA).shop("00002").at("11:00").on(today_).addTo(*db_);
        MainWindow &w = start();
        // Both orders have a waiting line, so both are selected; 000002 comes first because 11:00
        // is newer than 10:00.
        QTest::keyClick(grid(w)->view(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier); // every waiting order
        QCOMPARE(selectedOrders(w), (QStringList{"000002", "000001"}));
        QTest::keyClick(&w, Qt::Key_F9);
        QVERIFY(answered(w));
        // 000001 counts as confirmed even though one of its lines was already done.
        QCOMPARE(f_->messages.texts, QStringList{"선택한 주문 2건: 수신확인 2건, 이미 처리됨 0건"});
        QCOMPARE(TestDb::adminSql("select count(*) from jufax where jend='6'"), QStringLiteral("0"));
        // All three lines, in jno order, end in state 4.
        QCOMPARE(TestDb::adminSql("select group_concat(jend order by jno) from jufax"), QStringLiteral("4,4,4"));
    }

    // The confirmations written, then the refresh fails: the summary still
    // says what was done, and the error follows.
    void summarySaidWhenTheRefreshFails()
    {
        addOrders();
        MainWindow &w = start();
        clickRow(w, 0);
        // A shift-click on row 1 selects 000004 and 000003.
        clickRow(w, 1, Qt::ShiftModifier); // 000004, 000003
        // With jumchul renamed, the confirmations still get written but the refresh after them
        // fails. The scope guard renames the table back even when a check returns early.
        TestDb::adminSql("rename table jumchul to jumchul_away");
        auto restore = qScopeGuard([] { TestDb::adminSql("rename table jumchul_away to jumchul"); });
        QTest::keyClick(&w, Qt::Key_F9);
        QVERIFY(answered(w));
        // The summary still reports both confirmations, and the single error follows it.
        QCOMPARE(f_->messages.texts, QStringList{"선택한 주문 2건: 수신확인 2건, 이미 처리됨 0건"});
        QCOMPARE(f_->messages.errors.size(), 1);
        for (const char *jpno : {"000004", "000003"})
            QCOMPARE(waitingLines(jpno), QStringLiteral("0"));
    }

    // F12: one preview, each order starting a page of its own with its own
    // header, then one question; yes takes in each, no leaves each waiting.
    // An order gone before its sheet was read is named, never confirmed.
    void f12PreviewsEveryOrderThenAsksOnce_data()
    {
        // yes answers the single question; oneGone deletes 000003's lines after it has been
        // selected.
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("oneGone");
        QTest::newRow("yes") << true << false;
        QTest::newRow("no") << false << false;
        QTest::newRow("yes, one gone") << true << true;
        QTest::newRow("no, one gone") << false << true;
    }
    void f12PreviewsEveryOrderThenAsksOnce()
    {
        QFETCH(bool, yes);
        QFETCH(bool, oneGone);
        addOrders();
        MainWindow &w = start();
        f_->messages.answerYes = yes;
        QList<ReportLayout> previews;
        // Four orders with two lines each give 8 waiting lines, or 6 once 000003's two are
        // deleted. The preview callback checks this count to prove that nothing is confirmed
        // before the preview is shown.
        const QString waitingBefore = oneGone ? "6" : "8";
        f_->messages.onPreview = [&previews, waitingBefore](const ReportLayout &l) {
            QCOMPARE(TestDb::adminSql("select count(*) from jufax where jend='6'"), waitingBefore);
            previews << l;
        };
        clickRow(w, 0);
        clickRow(w, 2, Qt::ShiftModifier); // 000004, 000003, 000002
        if (oneGone)
            TestDb::adminSql("delete from jufax where jpno='000003'");
        QTest::keyClick(&w, Qt::Key_F12);
        QVERIFY(answered(w));
        QCOMPARE(previews.size(), 1);
        const ReportLayout &l = previews.first();
        // Page titles follow the selection order; when 000003 is gone, its shop's page is missing.
        const QStringList shops =
            oneGone ? QStringList{"푸른책방", "나래문고"} : QStringList{"푸른책방", "한빛서점", "나래문고"};
        QCOMPARE(l.pages.size(), shops.size());
        for (int page = 0; page < shops.size(); ++page)
            QCOMPARE(l.itemsNamed(page, "title").first().text, shops.at(page) + " [주문서]");
        // The question counts the printed orders only: 3, or 2 when one is gone.
        QCOMPARE(f_->messages.questions,
                 QStringList{QStringLiteral("인쇄한 주문 %1건을 수신확인 하시겠습니까?").arg(shops.size())});
        for (const char *jpno : {"000004", "000002"})
            QCOMPARE(waitingLines(jpno), QString(yes ? "0" : "2"));
        // 000001 was never selected, so it keeps both lines waiting whatever the answer.
        QCOMPARE(waitingLines("000001"), QStringLiteral("2"));
        // The missing order is described without a shop group, since its lines were gone before
        // its sheet was read.
        const QString unprinted = "인쇄하지 못한 주문 1건:\n  021112222 000003: "
                                  + OrderBatch::missingOrderMessage({"000003", kA, std::nullopt});
        QStringList expected;
        // Yes gives the summary, with the unprinted note appended on a new line when one order is
        // gone. No with one order gone gives only that note. No with nothing gone gives no text at
        // all.
        if (yes)
            expected << QStringLiteral("선택한 주문 %1건: 수신확인 %1건, 이미 처리됨 0건").arg(shops.size())
                            + (oneGone ? "\n" + unprinted : QString());
        else if (oneGone)
            expected << unprinted;
        QCOMPARE(f_->messages.texts, expected);
    }

    // F5: one workbook per order (named by order number, as they share a
    // fax number), the folder opened once, one summary; each written order
    // is taken in, as for one order. An order gone meanwhile is named as not
    // written and stays untouched.
    void f5WritesOneWorkbookPerOrder_data()
    {
        QTest::addColumn<bool>("oneGone");
        QTest::newRow("all written") << false;
        QTest::newRow("one gone meanwhile") << true;
    }
    void f5WritesOneWorkbookPerOrder()
    {
        QFETCH(bool, oneGone);
        addOrders();
        MainWindow &w = start();
        clickRow(w, 0);
        // Rows 0 and 3 select 000004 and 000001.
        clickRow(w, 3, Qt::ControlModifier); // 000004 and 000001
        if (oneGone)
            TestDb::adminSql("delete from jufax where jpno='000001'");
        QTest::keyClick(&w, Qt::Key_F5);
        QVERIFY(answered(w));
        const QString folder = f_->exportDir.path() + "/faxprint";
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
                 oneGone ? QStringList{kA + "_000004.xls"} : (QStringList{kA + "_000001.xls", kA + "_000004.xls"}));
        QCOMPARE(f_->messages.openedFolders, QStringList{folder});
        QCOMPARE(f_->messages.texts.size(), 1);
        // When 000001 is gone, only one workbook is reported, the missing order is named, and the
        // summary counts one selected order instead of two.
        const QString expected = oneGone ? "엑셀 파일 1개를 저장했습니다: " + QDir::toNativeSeparators(folder)
                                               + "\n저장하지 못한 주문 1건:\n  021112222 000001: "
                                               + OrderBatch::missingOrderMessage({"000001", kA, std::nullopt})
                                               + "\n선택한 주문 1건: 수신확인 1건, 이미 처리됨 0건"
                                         : "엑셀 파일 2개를 저장했습니다: " + QDir::toNativeSeparators(folder)
                                               + "\n선택한 주문 2건: 수신확인 2건, 이미 처리됨 0건";
        QCOMPARE(f_->messages.texts.first(), expected);
        QCOMPARE(waitingLines("000004"), QStringLiteral("0"));
        // 000003 was not selected, so its lines stay waiting.
        QCOMPARE(waitingLines("000003"), QStringLiteral("2"));
        QVERIFY(f_->messages.errors.isEmpty());
    }
};

// Runs every private slot as a test. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_MAIN(TestBatchWindow)
#include "tst_batchwindow.moc"
