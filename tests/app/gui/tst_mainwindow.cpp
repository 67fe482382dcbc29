// The main window offscreen on the test database: startup, the search bar,
// the list and the detail following each other, shortcut keys and the
// general error handling.
#include "platform/Registry.h"
#include "support/WindowFixture.h"
#include "widgets/DataGrid.h"
#include "widgets/FlatButton.h"
#include "widgets/GridModel.h"
#include "widgets/Panel.h"
#include "widgets/RadioGroup.h"
#include "widgets/ReportPreview.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>

#include <sys/stat.h>

namespace {

// kA gets two orders, one today and one yesterday from shop 00002; kB gets one today.
const QString kA = QStringLiteral("021112222");
const QString kB = QStringLiteral("0311234567");

// Each row of the order list as column 1 (the order number) and column 5 (the fax number) joined
// by '@', in the order the grid shows them.
QStringList listed(MainWindow &w)
{
    QStringList out;
    for (int r = 0; r < w.findChild<DataGrid *>("orderList")->model()->rowCount(); ++r)
        out << w.findChild<DataGrid *>("orderList")->model()->text(r, 1) + '@'
                   + w.findChild<DataGrid *>("orderList")->model()->text(r, 5);
    return out;
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DbConnection> db_;
    std::unique_ptr<WindowFixture> f_;
    // Dates in yyyy.MM.dd, the form the order lines store and the tests compare against.
    const QString today_ = QDate::currentDate().toString("yyyy.MM.dd");
    const QString yesterday_ = QDate::currentDate().addDays(-1).toString("yyyy.MM.dd");

    // Adds one line per quantity, all under one order number; titles differ by one code point per
    // line, starting at 가. For example {"1200", "300"} makes two lines of 000001 whose quantities
    // sum to 1500, the footer checked in detailFollowsTheList.
    void order(const QString &jpno, const QString &fax, const QString &date, const QString &time,
               const QStringList &quantities = {"1"}, const QString &shop = "00001")
    {
        int i = 0;
        for (const QString &n : quantities)
            TestDb::Line()
                .order(jpno)
                .fax(fax)
                .on(date)
                .at(time)
                .quantity(n)
                .shop(shop)
                .title(QStringLiteral("책 %1").arg(QChar(u'가' + i++)))
                .addTo(*db_);
    }

private slots:
    // The fixture starts with no registered numbers; each test registers its own before start().
    void init()
    {
        db_ = std::make_unique<DbConnection>(TestDb::settings());
        TestDb::reset(*db_);
        TestDb::addShop(*db_, "00001", "서울문고");
        TestDb::addShop(*db_, "00002", "부산서점");
        TestDb::addAccount(*db_, 1, kA, "1234", "벨모라 가", "a@velmora.kr", "1");
        TestDb::addAccount(*db_, 2, kB, "5678", "벨모라 나", "b@velmora.kr", "2");
        order("000001", kA, today_, "10:00", {"1200", "300"});
        order("000002", kA, yesterday_, "09:00", {"7"}, "00002");
        order("000003", kB, today_, "11:00", {"2", "3", "4"});
        // The window fixture is built after the data, so start() within a test sees the three
        // orders.
        f_ = std::make_unique<WindowFixture>();
    }
    void cleanup() { f_.reset(); }

    // With nothing registered, the account panel opens with focus on the fax number edit, no
    // search runs and the poll timer stays off.
    void startupWithoutRegisteredNumber()
    {
        MainWindow &w = f_->start();
        QCOMPARE(w.windowTitle(), QStringLiteral("팩스 수신 프로그램"));
        QVERIFY(w.findChild<Panel *>("accountPanel")->isVisible());
        QCOMPARE(QApplication::focusWidget(), w.findChild<QLineEdit *>("faxNumberEdit"));
        QVERIFY(w.listedOrders().isEmpty());
        QCOMPARE(w.findChild<DataGrid *>("orderList")->model()->rowCount(), 0);
        QVERIFY(!w.findChild<QTimer *>("pollTimer")->isActive());
        QVERIFY(f_->messages.texts.isEmpty());
        // Three dots means a version of four parts.
        QVERIFY(w.findChild<QLabel *>("versionLabel")->text().count('.') == 3);
    }

    // One verified number: the period runs from yesterday to today, so both of kA's orders are
    // listed, today's first.
    void startupWithOneVerifiedNumber()
    {
        f_->registerNumbers(kA + "(1234)");
        MainWindow &w = f_->start();
        QCOMPARE(w.windowTitle(), "팩스 수신 프로그램  " + kA);
        QCOMPARE(w.findChild<QDateEdit *>("fromDate")->date(), QDate::currentDate().addDays(-1));
        QCOMPARE(w.findChild<QDateEdit *>("toDate")->date(), QDate::currentDate());
        QCOMPARE(comboItems(w.findChild<QComboBox *>("faxChoiceBox")), (QStringList{"전체", kA}));
        QCOMPARE(w.findChild<QComboBox *>("faxChoiceBox")->currentIndex(), 0);
        QCOMPARE(listed(w), (QStringList{"000001@" + kA, "000002@" + kA}));
        QVERIFY(w.findChild<Panel *>("accountPanel")->isHidden());
        QVERIFY(w.findChild<QTimer *>("pollTimer")->isActive());
        // New orders are polled once a second.
        QCOMPARE(w.findChild<QTimer *>("pollTimer")->interval(), 1000);
        QCOMPARE(w.findChild<QLineEdit *>("nameEdit")->text(), QStringLiteral("벨모라 가"));
        // Index 1 comes from the last field given to kA's account in init.
        QCOMPARE(w.findChild<RadioGroup *>("receiveMethodGroup")->itemIndex(), 1);
        QCOMPARE(accountPanelOf(w).registeredNumbers().entries().at(0).text, kA + "(1234)");
        QVERIFY(f_->messages.texts.isEmpty());
    }

    // Two numbers: the list runs newest first across both, 000003 at today 11:00 before 000001 at
    // 10:00 before yesterday's 000002.
    void startupWithTwoNumbersSearchesBoth()
    {
        f_->registerNumbers(kA + "(1234)," + kB + "(5678)");
        MainWindow &w = f_->start();
        QCOMPARE(w.windowTitle(), "팩스 수신 프로그램  " + kA + " " + kB);
        QCOMPARE(comboItems(w.findChild<QComboBox *>("faxChoiceBox")), (QStringList{"전체", kA, kB}));
        QCOMPARE(listed(w), (QStringList{"000003@" + kB, "000001@" + kA, "000002@" + kA}));
        QCOMPARE(w.findChild<RadioGroup *>("receiveMethodGroup")->itemIndex(), 2); // the last verified account's method
    }

    // The value has five comma pieces; the two empty ones are dropped, leaving three entries, and
    // each failing entry gives one message in entry order.
    void startupPasswordProblems()
    {
        // Wrong password for A, no account for C, B fine; empty pieces skipped silently.
        f_->registerNumbers(kA + "(9999),," + "0429998888(1111)," + kB + "(5678),");
        MainWindow &w = f_->start();
        QCOMPARE(f_->messages.texts,
                 (QStringList{"비밀번호를 정확히 입력하여주세요", "새로운 비밀번호를 입력하여주세요"}));
        QVERIFY(w.findChild<Panel *>("accountPanel")->isVisible());
        // Only kB verified, so the choice box offers kB alone while the registered box keeps all
        // three numbers.
        QCOMPARE(comboItems(w.findChild<QComboBox *>("faxChoiceBox")), (QStringList{"전체", kB}));
        QCOMPARE(comboItems(w.findChild<QComboBox *>("registeredNumberBox")), (QStringList{kA, "0429998888", kB}));
        QCOMPARE(w.findChild<QComboBox *>("registeredNumberBox")->currentIndex(), 0);
        QCOMPARE(accountPanelOf(w).registeredNumbers().size(), 3);
        // The two unverified entries carry empty text, unlike the verified form kA + "(1234)" seen
        // in startupWithOneVerifiedNumber.
        QCOMPARE(accountPanelOf(w).registeredNumbers().entries().at(0).text, QString());
        QCOMPARE(accountPanelOf(w).registeredNumbers().entries().at(1).text, QString());
        QCOMPARE(w.findChild<QLineEdit *>("faxNumberEdit")->text(), QStringLiteral("0429998888"));
        QCOMPARE(w.findChild<QLineEdit *>("nameEdit")->text(),
                 QStringLiteral("벨모라 나")); // overwritten by the later match
        QCOMPARE(listed(w), (QStringList{"000003@" + kB}));
        // The title lists every registered number, verified or not.
        QCOMPARE(w.windowTitle(), "팩스 수신 프로그램  " + kA + " 0429998888 " + kB);
    }

    // A malformed entry is named with the settings file (never its password);
    // the well-formed ones work as before.
    void startupNamesAMalformedEntry()
    {
        // "(4321)" has no number before its password; kA's entry after it still verifies.
        f_->registerNumbers("(4321)," + kA + "(1234)");
        MainWindow &w = f_->start();
        QCOMPARE(f_->messages.texts.size(), 2);
        const QString named = f_->messages.texts.first();
        QVERIFY2(named.contains(machineSettingsLocation()) && named.contains("(****)") && !named.contains("4321"),
                 qPrintable(named));
        // The last message has the same text startupPasswordProblems got for the number with no
        // account.
        QCOMPARE(f_->messages.texts.last(), QStringLiteral("새로운 비밀번호를 입력하여주세요"));
        QCOMPARE(comboItems(w.findChild<QComboBox *>("faxChoiceBox")), (QStringList{"전체", kA}));
        QCOMPARE(listed(w), (QStringList{"000001@" + kA, "000002@" + kA}));
    }

    // Machine settings that are not a regular file stop the startup with a
    // message naming the file, at once (a FIFO never blocks the window), and
    // nothing is created; a file with passwords that others may read is
    // reported and made owner-only, and the startup goes on.
    void startupWithMachineSettingsToDistrust_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("link to nothing") << "dangling";
        QTest::newRow("readable by others") << "open";
    }
    void startupWithMachineSettingsToDistrust()
    {
        QFETCH(QString, kind);
        const QString path = f_->settings.path();
        const QString target = QFileInfo(path).absolutePath() + "/target";
        if (kind == "fifo") {
            // A FIFO made at the settings path with mode 0600.
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == "dangling") {
            // A symlink at the settings path pointing at a target that does not exist.
            QVERIFY(QFile::link(target, path));
        } else {
            f_->registerNumbers(kA + "(1234)");
            // A settings file with a password, opened to group and others for reading (mode 0644).
            QVERIFY(QFile::setPermissions(path,
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        }
        MainWindow &w = f_->start();
        if (kind == "open") {
            QCOMPARE(f_->messages.texts.size(), 1);
            QVERIFY2(f_->messages.texts.first().contains(path) && !f_->messages.texts.first().contains("1234"),
                     qPrintable(f_->messages.texts.first()));
            // After start the group and other read bits must be cleared.
            QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
            QCOMPARE(listed(w), (QStringList{"000001@" + kA, "000002@" + kA}));
            return;
        }
        // FIFO and dangling link: one error naming the path, no polling, and the link's target
        // never created.
        QCOMPARE(f_->messages.errors.size(), 1);
        QVERIFY2(f_->messages.errors.first().contains(path), qPrintable(f_->messages.errors.first()));
        QVERIFY(!w.findChild<QTimer *>("pollTimer")->isActive());
        QVERIFY(!QFileInfo::exists(target));
    }

    void startupStopsAtADatabaseFailure()
    {
        f_->registerNumbers(kA + "(1234)");
        // Renaming cpan2 makes the account lookup fail at start; the scope guard renames it back
        // even when a check returns early.
        TestDb::adminSql("rename table cpan2 to cpan2_away");
        auto restore = qScopeGuard([] { TestDb::adminSql("rename table cpan2_away to cpan2"); });
        MainWindow &w = f_->start();
        QCOMPARE(f_->messages.errors.size(), 1);
        QVERIFY(f_->messages.errors.first().contains("cpan2"));
        QVERIFY(!w.findChild<QTimer *>("pollTimer")->isActive());
        // The version label keeps its bare prefix with no number.
        QCOMPARE(w.findChild<QLabel *>("versionLabel")->text(), QStringLiteral("VER."));
        // The window stays usable: the search still answers.
        w.searchOrders();
    }

    // Only order 000002 belongs to shop 00002, so a match on that shop's name, surrounded by
    // spaces, lists it alone.
    void searchBarKeysAndTheTenDayRule()
    {
        f_->registerNumbers(kA + "(1234)," + kB + "(5678)");
        MainWindow &w = f_->start();
        // Enter in the shop box searches with its text.
        w.findChild<QLineEdit *>("shopFilter")->setText(QStringLiteral(" 부산 "));
        w.findChild<QLineEdit *>("shopFilter")->setFocus();
        QTest::keyClick(w.findChild<QLineEdit *>("shopFilter"), Qt::Key_Return);
        QVERIFY(answered(w));
        QCOMPARE(listed(w), QStringList{"000002@" + kA});
        // Escape moves to the end date.
        QTest::keyClick(w.findChild<QLineEdit *>("shopFilter"), Qt::Key_Escape);
        // Focus may land on the date edit's inner editor, so its parent is accepted too.
        QCOMPARE(QApplication::focusWidget()->parentWidget() == w.findChild<QDateEdit *>("toDate")
                     || QApplication::focusWidget() == w.findChild<QDateEdit *>("toDate"),
                 true);
        // More than ten days: the message, and the list unchanged.
        w.findChild<QLineEdit *>("shopFilter")->clear();
        // From today minus 11 to today spans more than ten days, so the search is refused and the
        // list stays as it was.
        w.findChild<QDateEdit *>("fromDate")->setDate(QDate::currentDate().addDays(-11));
        QTest::mouseClick(w.findChild<FlatButton *>("searchButton"), Qt::LeftButton);
        QCOMPARE(f_->messages.texts, QStringList{"검색기간은 10일을 초과할 수 없습니다."});
        QCOMPARE(listed(w), QStringList{"000002@" + kA});
        // One number picked in the choice.
        w.findChild<QDateEdit *>("fromDate")->setDate(QDate::currentDate().addDays(-1));
        // Index 0 is the entry for all numbers, 1 is kA and 2 is kB.
        w.findChild<QComboBox *>("faxChoiceBox")->setCurrentIndex(2);
        w.searchOrders();
        QVERIFY(answered(w));
        QCOMPARE(listed(w), QStringList{"000003@" + kB});
        QCOMPARE(w.currentNumber(), kB);
        // Text typed into the choice selects nothing: the list comes out empty.
        w.findChild<QComboBox *>("faxChoiceBox")->setEditText("01099998888");
        w.searchOrders();
        QVERIFY(answered(w));
        QCOMPARE(listed(w), QStringList{});
    }

    void shortcutKeysWorkFromAnyControl()
    {
        f_->registerNumbers(kA + "(1234)");
        MainWindow &w = f_->start();
        QCOMPARE(w.findChild<DataGrid *>("orderList")->model()->rowCount(), 2);
        // Added after start, so only a new search can show a third order.
        order("000009", kA, today_, "12:00");
        w.findChild<DataGrid *>("orderLines")->view()->setFocus();
        // F1 pressed on the lines grid still searches.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QVERIFY(answered(w));
        QCOMPARE(w.findChild<DataGrid *>("orderList")->model()->rowCount(), 3);
        // F12 and F9 pressed on the shop filter; one preview and no errors show both keys acted.
        for (Qt::Key key : {Qt::Key_F12, Qt::Key_F9}) {
            QTest::keyClick(w.findChild<QLineEdit *>("shopFilter"), key);
            QVERIFY(answered(w));
        }
        QCOMPARE(f_->messages.previews, 1);
        QVERIFY(f_->messages.errors.isEmpty());
    }

    // Order 000001 comes first, so its lines show at start: 1200 + 300 gives the footer 1,500.
    void detailFollowsTheList()
    {
        f_->registerNumbers(kA + "(1234)");
        MainWindow &w = f_->start();
        QCOMPARE(w.findChild<DataGrid *>("orderLines")->model()->rowCount(), 2); // order 000001, current first
        QCOMPARE(w.findChild<DataGrid *>("orderLines")->footerText(3), QStringLiteral("1,500"));
        w.findChild<DataGrid *>("orderList")->view()->setFocus();
        QTest::keyClick(w.findChild<DataGrid *>("orderList")->view(), Qt::Key_Down);
        QCOMPARE(w.currentOrder().orderNumber, QStringLiteral("000002"));
        // Until the worker read them, no lines rather than the other order's.
        QCOMPARE(w.findChild<DataGrid *>("orderLines")->model()->rowCount(), 0);
        QVERIFY(answered(w));
        QCOMPARE(w.findChild<DataGrid *>("orderLines")->model()->rowCount(), 1);
        QCOMPARE(w.findChild<DataGrid *>("orderLines")->footerText(3), QStringLiteral("7"));
        // An empty list empties the detail.
        w.findChild<QLineEdit *>("shopFilter")->setText("없는서점");
        w.searchOrders();
        QVERIFY(answered(w));
        QCOMPARE(w.findChild<DataGrid *>("orderLines")->model()->rowCount(), 0);
    }

    // Two clicks on column 3 of the header sort, then reverse the sort, so the top cell changes
    // between 1,200 and 300.
    void detailSortAndCopy()
    {
        f_->registerNumbers(kA + "(1234)");
        MainWindow &w = f_->start();
        QHeaderView *header = w.findChild<DataGrid *>("orderLines")->view()->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(3) + 5, header->height() / 2));
        const QString first = w.findChild<DataGrid *>("orderLines")->model()->displayText(0, 3);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(3) + 5, header->height() / 2));
        QVERIFY(w.findChild<DataGrid *>("orderLines")->model()->displayText(0, 3) != first);
        QVERIFY(header->isSortIndicatorShown());
        w.findChild<DataGrid *>("orderLines")->view()->selectAll();
        QTest::keyClick(w.findChild<DataGrid *>("orderLines")->view(), Qt::Key_C, Qt::ControlModifier);
        // A title line and the two order lines; six tabs make seven columns.
        const QStringList lines = QApplication::clipboard()->text().split('\n');
        QCOMPARE(lines.size(), 3); // the titles, then the lines as shown
        QVERIFY(lines.at(1).contains("1,200") || lines.at(1).contains("300"));
        QCOMPARE(lines.at(1).count('\t'), 6);
        // The first column counts rows as shown, so it reads 1 then 2 after the sort.
        QVERIFY(lines.at(1).startsWith("1\t") && lines.at(2).startsWith("2\t"));
    }

    // With jumchul renamed, the search fails with one error naming that table.
    void errorInAHandlerIsShownAndTheWindowGoesOn()
    {
        f_->registerNumbers(kA + "(1234)");
        MainWindow &w = f_->start();
        TestDb::adminSql("rename table jumchul to jumchul_away");
        auto restore = qScopeGuard([] { TestDb::adminSql("rename table jumchul_away to jumchul"); });
        QTest::mouseClick(w.findChild<FlatButton *>("searchButton"), Qt::LeftButton);
        QVERIFY(answered(w));
        QCOMPARE(f_->messages.errors.size(), 1);
        QVERIFY(f_->messages.errors.first().contains("jumchul"));
        // The list and its lines are kept, marked: the server answered, but not this search.
        QCOMPARE(w.findChild<DataGrid *>("orderList")->model()->rowCount(), 2);
        QCOMPARE(w.findChild<DataGrid *>("orderLines")->model()->rowCount(), 2);
        // The list keeps its rows, marked outdated, and the status label gets its suffix.
        QVERIFY(w.findChild<DataGrid *>("orderList")->isOutdated());
        QVERIFY(w.findChild<QLabel *>("statusLastRefresh")->text().endsWith(QStringLiteral(" · 지금 조회 안 됨")));
        // The guard is dismissed and the table renamed by hand so the next search runs against it
        // and clears the outdated mark.
        restore.dismiss();
        TestDb::adminSql("rename table jumchul_away to jumchul");
        QTest::mouseClick(w.findChild<FlatButton *>("searchButton"), Qt::LeftButton);
        QVERIFY(answered(w));
        QCOMPARE(w.findChild<DataGrid *>("orderList")->model()->rowCount(), 2);
        QVERIFY(!w.findChild<DataGrid *>("orderList")->isOutdated());
    }

    // Tab leaves either grid for the next control; the selected order stays.
    void tabLeavesTheGrids()
    {
        f_->registerNumbers(kA + "(1234)");
        // One more line for each of the two orders, so each grid has more than one row.
        for (const char *order : {"000001", "000002"})
            TestDb::Line().order(order).fax(kA).on(QDate::currentDate().toString("yyyy.MM.dd")).addTo(*db_);
        MainWindow &w = f_->start();
        w.findChild<QTimer *>("pollTimer")->stop();
        for (const char *name : {"orderList", "orderLines"}) {
            auto *grid = w.findChild<DataGrid *>(name);
            // The last row is made current, then Tab must move focus out of the grid while the row
            // and the current order stay.
            grid->setCurrentRow(grid->model()->rowCount() - 1);
            const int row = grid->currentRow();
            const QString jpno = w.currentOrder().orderNumber;
            grid->view()->setFocus();
            QTest::keyClick(grid->view(), Qt::Key_Tab);
            QVERIFY2(!grid->isAncestorOf(QApplication::focusWidget()), name);
            QCOMPARE(grid->currentRow(), row);
            QCOMPARE(w.currentOrder().orderNumber, jpno);
        }
    }

    // Fixed sizes and colours of the layout at first start.
    void layoutAndStyle()
    {
        f_->registerNumbers(kA + "(1234)");
        MainWindow &w = f_->start();
        // The designed layout at the first start, a status bar below the grids.
        QCOMPARE(w.size(), QSize(1028, 713 + MainWindow::kStatusBarHeight));
        QCOMPARE(w.findChild<QSplitter *>("splitter")->geometry(), QRect(0, 77, 1028, 713 - 77));
        QCOMPARE(w.findChild<QStatusBar *>("statusBar")->geometry(), QRect(0, 713, 1028, MainWindow::kStatusBarHeight));
        QCOMPARE(w.findChild<FlatButton *>("searchButton")->geometry(), QRect(449, 13, 80, 58));
        QCOMPARE(w.findChild<FlatButton *>("searchButton")->color(), QColor(45, 143, 213));
        QCOMPARE(w.findChild<FlatButton *>("exportButton")->color(), QColor(42, 170, 31));
        for (FlatButton *b : {w.findChild<FlatButton *>("printButton"), w.findChild<FlatButton *>("confirmButton"),
                              w.findChild<FlatButton *>("settingsButton")})
            QCOMPARE(b->color(), QColor(106, 111, 116));
        QCOMPARE(w.findChild<FlatButton *>("printButton")->text(), QStringLiteral("인쇄  F12"));
        QCOMPARE(w.palette().color(QPalette::Window), QColor(246, 250, 253));
        const QList<QWidget *> controls{w.findChild<QLabel *>("periodLabel"),
                                        w.findChild<QLineEdit *>("shopFilter"),
                                        w.findChild<QComboBox *>("faxChoiceBox"),
                                        w.findChild<QDateEdit *>("fromDate"),
                                        w.findChild<QPlainTextEdit *>("accountNotes"),
                                        w.findChild<RadioGroup *>("receiveMethodGroup"),
                                        w.findChild<Panel *>("searchBar")};
        for (QWidget *c : controls)
            QCOMPARE(c->font().family(), QStringLiteral("맑은 고딕"));
        QCOMPARE(w.findChild<DataGrid *>("orderList")->titleBackground(), QColor(226, 239, 249));
        QCOMPARE(w.findChild<DataGrid *>("orderLines")->titleBackground(), QColor(237, 247, 223));
        // Column 1 shows the order number; column 2 is hidden.
        QVERIFY(!w.findChild<DataGrid *>("orderList")->view()->isColumnHidden(1)); // the order number
        QVERIFY(w.findChild<DataGrid *>("orderList")->view()->isColumnHidden(2));
        QVERIFY(!w.findChild<DataGrid *>("orderList")->view()->isSortingEnabled());
        QVERIFY(w.findChild<DataGrid *>("orderLines")->view()->isSortingEnabled());
        QCOMPARE(w.findChild<Panel *>("accountPanel")->size(), QSize(572, 530));
        QCOMPARE(w.findChild<Panel *>("busyPanel")->size(), QSize(265, 110));
        // Overlay panels are centred on the window's outer size.
        const QSize outer = w.frameGeometry().size();
        // The 572 by 530 account panel is centred on the frame size, so it is offset by half its
        // size, 286 and 265.
        QCOMPARE(w.findChild<Panel *>("accountPanel")->pos(),
                 QPoint(outer.width() / 2 - 286, outer.height() / 2 - 265));
        // Setting FAXORDERS_SCREENSHOTS to a directory saves the window's image there.
        if (qEnvironmentVariableIsSet("FAXORDERS_SCREENSHOTS"))
            w.grab().save(qEnvironmentVariable("FAXORDERS_SCREENSHOTS") + "/mainwindow.png");
    }
};

// QTEST_MAIN creates the application and runs the private slots; the .moc include supplies the
// Q_OBJECT code for this class.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
