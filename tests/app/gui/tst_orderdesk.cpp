// The order list as the desk relies on it: kept and marked through an
// outage and reloaded by the poll, waiting orders at a glance, the search by
// order number, the first focus and the keyboard.
#include "support/WindowFixture.h"
#include "widgets/BusyIndicator.h"
#include "widgets/DataGrid.h"
#include "widgets/FlatButton.h"
#include "widgets/GridModel.h"
#include "widgets/Panel.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>

namespace {

const QString kA = QStringLiteral("021112222");
const QString kB = QStringLiteral("0311234567");

} // namespace

class TestOrderDesk : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DbConnection> db_;
    std::unique_ptr<WindowFixture> f_;
    const QString today_ = QDate::currentDate().toString("yyyy.MM.dd");

    void order(const QString &jpno, const QString &fax, const QString &time, const QStringList &states,
               const QString &shop = "00001")
    {
        for (const QString &state : states)
            TestDb::Line().order(jpno).fax(fax).on(today_).at(time).state(state).shop(shop).addTo(*db_);
    }
    DataGrid *list() { return f_->window->findChild<DataGrid *>("orderList"); }
    DataGrid *lines() { return f_->window->findChild<DataGrid *>("orderLines"); }
    QString status(const char *name) { return f_->window->findChild<QLabel *>(name)->text(); }
    // The order numbers listed, top down.
    QStringList listed()
    {
        QStringList out;
        for (int r = 0; r < list()->model()->rowCount(); ++r)
            out << list()->model()->text(r, 1);
        return out;
    }
    MainWindow &start()
    {
        MainWindow &w = f_->start();
        w.findChild<QTimer *>("pollTimer")->stop(); // polls run when the test says
        return w;
    }
    void setClock(int hour, int minute) { f_->messages.clock = QDateTime(QDate::currentDate(), QTime(hour, minute)); }

private slots:
    void init()
    {
        TestDb::server("start");
        db_ = std::make_unique<DbConnection>(TestDb::settings());
        TestDb::reset(*db_);
        TestDb::addShop(*db_, "00001", "서울문고");
        TestDb::addShop(*db_, "00002", "부산서점");
        TestDb::addAccount(*db_, 1, kA, "1234");
        TestDb::addAccount(*db_, 2, kB, "5678");
        order("000001", kA, "09:00", {"4"});
        order("000002", kA, "10:00", {"6", "6"});
        order("000003", kB, "11:00", {"4"}, "00002");
        order("000123", kB, "12:00", {"6"});
        f_ = std::make_unique<WindowFixture>();
        f_->registerNumbers(kA + "(1234)," + kB + "(5678)");
    }
    void cleanup()
    {
        f_.reset();
        db_.reset();
        TestDb::server("start");
    }

    // The server goes away: the list and its lines stay, greyed, and the
    // status bar says since when; the next poll that reaches the server
    // again reloads the list by itself, the selected order kept, and the
    // counts describe the rows shown.
    void outageKeepsTheListAndThePollReloadsIt()
    {
        setClock(3, 25);
        MainWindow &w = start();
        QCOMPARE(listed(), (QStringList{"000123", "000003", "000002", "000001"}));
        list()->setCurrentRow(2); // 000002, two lines
        QVERIFY(answered(w));
        QCOMPARE(lines()->model()->rowCount(), 2);
        QCOMPARE(status("statusLastRefresh"), QStringLiteral("마지막 조회 03:25"));
        QVERIFY(w.listIsCurrent() && !list()->isOutdated());

        TestDb::server("stop");
        setClock(3, 40);
        QTest::keyClick(list()->view(), Qt::Key_F1);
        QVERIFY(answered(w));
        QCOMPARE(f_->messages.errors.size(), 1); // the user asked: a box says what happened
        QCOMPARE(listed(), (QStringList{"000123", "000003", "000002", "000001"}));
        QCOMPARE(w.currentOrder().orderNumber, QStringLiteral("000002"));
        QCOMPARE(lines()->model()->rowCount(), 2);
        QVERIFY(!w.listIsCurrent());
        QVERIFY(list()->isOutdated() && lines()->isOutdated());
        QCOMPARE(status("statusLastRefresh"), QStringLiteral("마지막 조회 03:25 · 지금 연결 안 됨"));
        QCOMPARE(status("statusListed"), QStringLiteral("주문 4건"));
        QCOMPARE(status("statusWaiting"), QStringLiteral("수신대기 2건"));
        // A poll while still away: silent, nothing changes.
        w.pollNewOrders();
        QVERIFY(answered(w));
        QCOMPARE(f_->messages.errors.size(), 1);
        QCOMPARE(listed().size(), 4);
        QCOMPARE(status("statusLastRefresh"), QStringLiteral("마지막 조회 03:25 · 지금 연결 안 됨"));
        // Browsing the kept list: lines that cannot be read show as none, and
        // no box comes per row moved; an order read before the outage shows
        // its lines as read then, greyed like the list.
        list()->setCurrentRow(3); // 000001, never read
        QVERIFY(answered(w));
        QCOMPARE(lines()->model()->rowCount(), 0);
        list()->setCurrentRow(1); // 000003, never read
        QVERIFY(answered(w));
        QCOMPARE(lines()->model()->rowCount(), 0);
        QCOMPARE(f_->messages.errors.size(), 1);
        list()->setCurrentRow(2);
        QVERIFY(!w.waitsOnServer());
        QCOMPARE(lines()->model()->rowCount(), 2);
        QVERIFY(lines()->isOutdated());

        // Back, with an order that came in meanwhile and one taken in elsewhere.
        TestDb::server("start");
        TestDb::adminSql("update jufax set jend='4' where jpno='000123'");
        order("000004", kA, "13:00", {"4"});
        setClock(3, 45);
        w.pollNewOrders();
        QVERIFY(answered(w));
        QCOMPARE(f_->messages.errors.size(), 1);
        QCOMPARE(listed(), (QStringList{"000004", "000123", "000003", "000002", "000001"}));
        QCOMPARE(w.currentOrder().orderNumber, QStringLiteral("000002"));
        QCOMPARE(list()->model()->sourceRow(list()->currentRow()), 3);
        QCOMPARE(lines()->model()->rowCount(), 2);
        QVERIFY(w.listIsCurrent() && !list()->isOutdated() && !lines()->isOutdated());
        QCOMPARE(status("statusLastRefresh"), QStringLiteral("마지막 조회 03:45"));
        QCOMPARE(status("statusListed"), QStringLiteral("주문 5건"));
        QCOMPARE(status("statusWaiting"), QStringLiteral("수신대기 1건"));
        QCOMPARE(status("statusConnection"), QStringLiteral("연결됨"));
        // A poll that finds nothing waiting leaves the list and its time alone.
        TestDb::adminSql("update jufax set jend='4'");
        setClock(3, 50);
        w.pollNewOrders();
        QVERIFY(answered(w));
        QCOMPARE(status("statusLastRefresh"), QStringLiteral("마지막 조회 03:45"));
    }

    // Removing a number lists its orders no more: rows, counts and caption
    // describe the numbers left; removing the last empties the list.
    void removingANumberSearchesAgain()
    {
        MainWindow &w = start();
        w.openAccountPanel();
        QVERIFY(answered(w));
        w.findChild<QComboBox *>("registeredNumberBox")->setCurrentIndex(1);
        accountPanelOf(w).deleteNumber();
        QVERIFY(answered(w));
        QCOMPARE(listed(), (QStringList{"000002", "000001"}));
        QCOMPARE(status("statusListed"), QStringLiteral("주문 2건"));
        QCOMPARE(status("statusWaiting"), QStringLiteral("수신대기 1건"));
        QCOMPARE(w.windowTitle(), "팩스 수신 프로그램  " + kA);
        accountPanelOf(w).deleteNumber();
        QVERIFY(answered(w));
        QCOMPARE(listed(), QStringList{});
        QCOMPARE(status("statusListed"), QStringLiteral("주문 0건"));
        QCOMPARE(w.windowTitle(), QStringLiteral("팩스 수신 프로그램 "));
    }

    // The last number removed while the refresh for the one before still
    // waits: its rows never come back.
    void removingTheLastNumberWhileARefreshWaits()
    {
        MainWindow &w = start();
        w.openAccountPanel();
        QVERIFY(answered(w));
        w.findChild<QComboBox *>("registeredNumberBox")->setCurrentIndex(1);
        accountPanelOf(w).deleteNumber();
        QVERIFY(w.waitsOnServer());
        accountPanelOf(w).deleteNumber();
        QVERIFY(answered(w));
        QCOMPARE(listed(), QStringList{});
        QCOMPARE(lines()->model()->rowCount(), 0);
        QCOMPARE(status("statusListed"), QStringLiteral("주문 0건"));
    }

    // A saved account refreshes the list at once, with the saved numbers.
    void accountSaveRefreshesTheList()
    {
        f_->registerNumbers(kA + "(1234)");
        MainWindow &w = start();
        QCOMPARE(listed(), (QStringList{"000002", "000001"}));
        w.openAccountPanel();
        QVERIFY(answered(w));
        accountPanelOf(w).startNewNumber();
        w.findChild<QLineEdit *>("faxNumberEdit")->setText(kB);
        w.findChild<QLineEdit *>("passwordEdit")->setText("5678");
        // Enter in the password box saves.
        QTest::keyClick(w.findChild<QLineEdit *>("passwordEdit"), Qt::Key_Return);
        QVERIFY(answered(w));
        QVERIFY(w.findChild<Panel *>("accountPanel")->isHidden());
        QCOMPARE(listed(), (QStringList{"000123", "000003", "000002", "000001"}));
        QCOMPARE(w.windowTitle(), "팩스 수신 프로그램  " + kA + " " + kB);
        QCOMPARE(QApplication::focusWidget(), list()->view());
    }

    // Nobody is at the keyboard for a poll: a refusal goes to the status bar.
    void pollMeetingARefusedRangeOpensNoBox()
    {
        MainWindow &w = start();
        w.findChild<QDateEdit *>("fromDate")->setDate(QDate::currentDate().addDays(-12));
        w.pollNewOrders(); // orders wait: the poll refreshes the list
        QVERIFY(answered(w));
        QVERIFY(f_->messages.texts.isEmpty());
        QCOMPARE(w.findChild<QStatusBar *>("statusBar")->currentMessage(),
                 QStringLiteral("검색기간은 10일을 초과할 수 없습니다."));
        QCOMPARE(listed().size(), 4);
        // The user's search still says it in a box; the next command clears the bar.
        QTest::mouseClick(w.findChild<FlatButton *>("searchButton"), Qt::LeftButton);
        QCOMPARE(f_->messages.texts, QStringList{"검색기간은 10일을 초과할 수 없습니다."});
        QCOMPARE(w.findChild<QStatusBar *>("statusBar")->currentMessage(), QString());
    }

    void waitingOnlyToggle()
    {
        MainWindow &w = start();
        auto *toggle = w.findChild<FlatButton *>("waitingOnlyButton");
        QVERIFY(toggle->isCheckable() && toggle->toolTip().contains("F8"));
        // Waiting rows stand out, the others do not.
        QVERIFY(list()->model()->isEmphasised(0));  // 000123
        QVERIFY(!list()->model()->isEmphasised(1)); // 000003
        QVERIFY(list()->model()->data(list()->model()->index(2, 0), Qt::BackgroundRole).isValid());
        QVERIFY(!list()->model()->data(list()->model()->index(3, 0), Qt::BackgroundRole).isValid());
        list()->setCurrentRow(2); // 000002
        QVERIFY(answered(w));
        QTest::keyClick(list()->view(), Qt::Key_F8);
        QVERIFY(answered(w));
        QVERIFY(toggle->isChecked());
        QCOMPARE(listed(), (QStringList{"000123", "000002"}));
        QCOMPARE(w.currentOrder().orderNumber, QStringLiteral("000002"));
        QCOMPARE(status("statusListed"), QStringLiteral("주문 2건"));
        QCOMPARE(status("statusWaiting"), QStringLiteral("수신대기 2건"));
        // A poll keeps the filter.
        w.pollNewOrders();
        QVERIFY(answered(w));
        QCOMPARE(listed(), (QStringList{"000123", "000002"}));
        toggle->click();
        QVERIFY(answered(w));
        QVERIFY(!toggle->isChecked());
        QCOMPARE(listed().size(), 4);
        QCOMPARE(w.currentOrder().orderNumber, QStringLiteral("000002"));
        // A toggle whose search cannot run goes back, the list as it was.
        TestDb::server("stop");
        toggle->click();
        QVERIFY(answered(w));
        QVERIFY(!toggle->isChecked());
        QCOMPARE(listed().size(), 4);
        QCOMPARE(f_->messages.errors.size(), 1);
    }

    void searchByOrderNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("whole number") << "000123" << QStringList{"000123"};
        QTest::newRow("leading zeros left out") << " 123 " << QStringList{"000123"};
        QTest::newRow("no such order") << "124" << QStringList{};
        QTest::newRow("a quote is text, not SQL") << "1' or '1'='1" << QStringList{};
        QTest::newRow("shop name as before") << "부산" << QStringList{"000003"};
    }
    void searchByOrderNumber()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        MainWindow &w = start();
        auto *shop = w.findChild<QLineEdit *>("shopFilter");
        shop->setText(typed);
        shop->setFocus();
        QTest::keyClick(shop, Qt::Key_Return);
        QVERIFY(answered(w));
        QCOMPARE(listed(), expected);
        QVERIFY(f_->messages.errors.isEmpty());
        // The order number is a column of its own.
        QVERIFY(!list()->view()->isColumnHidden(1));
    }

    // The window starts on the order list: Down Down F9 confirms the third
    // order, and the dates are untouched.
    void firstFocusAndDownDownF9()
    {
        MainWindow &w = start();
        QCOMPARE(QApplication::focusWidget(), list()->view());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        QVERIFY(answered(w));
        QVERIFY(f_->messages.errors.isEmpty());
        QCOMPARE(w.findChild<QDateEdit *>("fromDate")->date(), QDate::currentDate().addDays(-1));
        QCOMPARE(TestDb::adminSql("select group_concat(distinct jend) from jufax where jpno='000002'"),
                 QStringLiteral("4"));
        QCOMPARE(TestDb::adminSql("select jend from jufax where jpno='000123'"), QStringLiteral("6"));
        QCOMPARE(w.currentOrder().orderNumber, QStringLiteral("000002"));
    }

    // Several rows selected: the status bar counts them, and the current row
    // is drawn apart from the other selected ones.
    void selectedCountAndCurrentRow()
    {
        MainWindow &w = start();
        auto *selected = w.findChild<QLabel *>("statusSelected");
        QVERIFY(selected->isHidden());
        list()->setCurrentRow(0);
        QTest::keyClick(list()->view(), Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(list()->view(), Qt::Key_Down, Qt::ShiftModifier);
        QVERIFY(selected->isVisible());
        QCOMPARE(selected->text(), QStringLiteral("선택 3건"));
        const QImage shot = list()->view()->viewport()->grab().toImage();
        const int x = list()->view()->columnViewportPosition(3) + 3;
        const QColor current = shot.pixelColor(x, list()->view()->rowViewportPosition(2) + 3);
        const QColor other = shot.pixelColor(x, list()->view()->rowViewportPosition(1) + 3);
        QVERIFY2(current != other, qPrintable(current.name() + " " + other.name()));
        list()->setCurrentRow(1);
        QVERIFY(selected->isHidden());
    }

    void escapeClosesThePanelFromEveryBox_data()
    {
        QTest::addColumn<QString>("box");
        for (const char *name : {"faxNumberEdit", "mobileEdit", "codeEdit", "nameEdit", "passwordEdit", "emailEdit",
                                 "registeredNumberBox"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void escapeClosesThePanelFromEveryBox()
    {
        QFETCH(QString, box);
        MainWindow &w = start();
        w.openAccountPanel();
        QVERIFY(answered(w));
        w.findChild<RadioGroup *>("receiveMethodGroup")->setItemIndex(2); // the e-mail box shown
        auto *target = w.findChild<QWidget *>(box);
        target->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(w.findChild<Panel *>("accountPanel")->isHidden());
    }

    // One Tab stop per date box; a flat button with the focus shows it.
    void tabStopsAndTheFocusFrame()
    {
        MainWindow &w = start();
        auto *from = w.findChild<QDateEdit *>("fromDate");
        auto *to = w.findChild<QDateEdit *>("toDate");
        from->setFocus();
        auto inside = [](QWidget *box) {
            return QApplication::focusWidget() == box || box->isAncestorOf(QApplication::focusWidget());
        };
        QVERIFY(inside(from));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(inside(to));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(!inside(to) && !inside(from));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QVERIFY(inside(to));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QVERIFY(inside(from));
        QCOMPARE(from->date(), QDate::currentDate().addDays(-1));

        auto *button = w.findChild<FlatButton *>("searchButton");
        const QImage plain = button->grab().toImage();
        button->setFocus();
        QVERIFY(button->hasFocus());
        QVERIFY(button->grab().toImage() != plain);
        if (qEnvironmentVariableIsSet("FAXORDERS_SCREENSHOTS"))
            w.grab().save(qEnvironmentVariable("FAXORDERS_SCREENSHOTS") + "/focused-button.png");
    }

    // A refusal of the user's input is a warning, not a notice.
    void wrongPasswordWarns()
    {
        MainWindow &w = start();
        w.openAccountPanel();
        QVERIFY(answered(w));
        w.findChild<QLineEdit *>("passwordEdit")->setText("9999");
        accountPanelOf(w).save();
        QVERIFY(answered(w));
        QCOMPARE(f_->messages.warnings.size(), 1);
        QCOMPARE(f_->messages.warnings, f_->messages.texts);
    }

    // The busy panel has a frame and shows the animation's caption whole:
    // nothing is drawn on the rows just inside its bottom frame. With the
    // designed layout, every list column fits the window, 결과 included.
    void busyPanelAndListFitTheirRoom()
    {
        MainWindow &w = start();
        auto *panel = w.findChild<Panel *>("busyPanel");
        showBusy(panel, w.findChild<QLabel *>("busyAnimation"), true);
        const QImage shot = panel->grab().toImage();
        hideBusy(panel, w.findChild<QLabel *>("busyAnimation"), false);
        QVERIFY(panel->singleBorder());
        QCOMPARE(shot.pixelColor(0, shot.height() / 2), QColor(100, 100, 100));
        for (int y = shot.height() - 6; y < shot.height() - 2; ++y)
            for (int x = 3; x < shot.width() - 3; ++x)
                QVERIFY2(shot.pixelColor(x, y) == QColor(Qt::white), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        if (qEnvironmentVariableIsSet("FAXORDERS_SCREENSHOTS"))
            shot.save(qEnvironmentVariable("FAXORDERS_SCREENSHOTS") + "/busy.png");
        QTableView *view = list()->view();
        const int last = view->horizontalHeader()->logicalIndexAt(view->viewport()->width() - 1);
        QVERIFY(last == -1 || last == 11);
        QCOMPARE(view->horizontalHeader()->sectionViewportPosition(11) + view->horizontalHeader()->sectionSize(11)
                     <= view->viewport()->width(),
                 true);
    }

    // Copied lines carry their numbers, under a row of titles.
    void copiedLinesCarryNoAndTitles()
    {
        MainWindow &w = start();
        list()->setCurrentRow(2); // 000002, two lines
        QVERIFY(answered(w));
        lines()->view()->selectAll();
        QTest::keyClick(lines()->view(), Qt::Key_C, Qt::ControlModifier);
        const QStringList copied = QApplication::clipboard()->text().split('\n');
        QCOMPARE(copied.size(), 3);
        QCOMPARE(copied.at(0), QStringLiteral("NO\t바코드\t도서명\t수량\t출판사\t정가\t비고"));
        QVERIFY2(copied.at(1).startsWith("1\t") && copied.at(2).startsWith("2\t"), qPrintable(copied.join('|')));
    }
};

QTEST_MAIN(TestOrderDesk)
#include "tst_orderdesk.moc"
