// The account panel: opening with this machine's list, picking, adding,
// deleting, the receive method and the sort choice.
#include "account/ClientSettings.h"
#include "platform/Registry.h"
#include "support/WindowFixture.h"
#include "widgets/FlatButton.h"
#include "widgets/Panel.h"
#include "widgets/RadioGroup.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>

namespace {

// kA, kB and kC get account rows in init with ids 1 to 3; kNoAccount never gets one, so any entry
// using it goes through the path where no account is found.
const QString kA = QStringLiteral("021112222");
const QString kB = QStringLiteral("0311234567");
const QString kC = QStringLiteral("0429998888");
const QString kNoAccount = QStringLiteral("0551112222");

} // namespace

// init gives every slot a freshly reset database with the same three accounts and a new
// WindowFixture; cleanup drops the fixture so no window carries over into the next test.
class TestAccountPanel : public QObject {
    Q_OBJECT
private:
    // Kept open for the whole test so that tests can add order lines with TestDb::Line after the
    // accounts are seeded.
    std::unique_ptr<DbConnection> db_;
    std::unique_ptr<WindowFixture> f_;

    // The list is comma-separated "number(password)" entries. It is registered before start
    // because the checks after opening expect the panel to show exactly this list. Messages from
    // startup are cleared so that later assertions on f_->messages count only what the test itself
    // causes.
    MainWindow &startWith(const QString &list)
    {
        f_->registerNumbers(list);
        MainWindow &w = f_->start();
        f_->messages.clear();
        return w;
    }

private slots:
    // The account fields go in as id, number, password, name, e-mail and receive method. The tests
    // bear this out: kA shows password 1234 and receive index 0, kC shows receive index 2 with the
    // e-mail box visible.
    void init()
    {
        db_ = std::make_unique<DbConnection>(TestDb::settings());
        TestDb::reset(*db_);
        TestDb::addAccount(*db_, 1, kA, "1234", "가 출판", "a@x.kr", "0");
        TestDb::addAccount(*db_, 2, kB, "5678", "나 출판", "b@x.kr", "1");
        TestDb::addAccount(*db_, 3, kC, "4321", "다 출판", "c@x.kr", "2");
        f_ = std::make_unique<WindowFixture>();
    }
    void cleanup() { f_.reset(); }

    // Opening from settingsButton selects the last entry (index 2, kC) and fills the form from its
    // account. The mobile text is cleared, but the typed password "kept" survives and takes the
    // focus.
    void openShowsTheLastEntry()
    {
        MainWindow &w = startWith(kA + "(1234)," + kB + "(5678)," + kC + "(4321)");
        w.findChild<QLineEdit *>("mobileEdit")->setText("010");
        w.findChild<QLineEdit *>("passwordEdit")->setText("kept");
        QTest::mouseClick(w.findChild<FlatButton *>("settingsButton"), Qt::LeftButton);
        QVERIFY(answered(w));
        QVERIFY(w.findChild<Panel *>("accountPanel")->isVisible());
        QCOMPARE(comboItems(w.findChild<QComboBox *>("registeredNumberBox")), (QStringList{kA, kB, kC}));
        QCOMPARE(w.findChild<QComboBox *>("registeredNumberBox")->currentIndex(), 2);
        QCOMPARE(accountPanelOf(w).registeredNumbers().selected(), 2);
        QCOMPARE(w.findChild<QLineEdit *>("faxNumberEdit")->text(), kC);
        QCOMPARE(w.findChild<QLineEdit *>("nameEdit")->text(), QStringLiteral("다 출판"));
        QCOMPARE(w.findChild<RadioGroup *>("receiveMethodGroup")->itemIndex(), 2);
        QVERIFY(!w.findChild<QLineEdit *>("emailEdit")->isHidden());
        QCOMPARE(w.findChild<QLineEdit *>("mobileEdit")->text(), QString());
        QCOMPARE(w.findChild<QLineEdit *>("passwordEdit")->text(), QStringLiteral("kept"));
        QCOMPARE(QApplication::focusWidget(), w.findChild<QLineEdit *>("passwordEdit"));

        // Picking the first loads its account.
        w.findChild<QComboBox *>("registeredNumberBox")->setCurrentIndex(0);
        // setCurrentIndex on a QComboBox does not emit activated, so the test emits it by hand to
        // reach the same handler a user's pick would run.
        emit w.findChild<QComboBox *>("registeredNumberBox")->activated(0);
        QVERIFY(answered(w));
        QCOMPARE(w.findChild<QLineEdit *>("faxNumberEdit")->text(), kA);
        QCOMPARE(w.findChild<QLineEdit *>("nameEdit")->text(), QStringLiteral("가 출판"));
        // The password is read from the list model's current entry, not from passwordEdit, which
        // still holds what was typed earlier.
        QCOMPARE(accountPanelOf(w).registeredNumbers().current().password, QStringLiteral("1234"));
        QCOMPARE(w.findChild<RadioGroup *>("receiveMethodGroup")->itemIndex(), 0);
        QVERIFY(w.findChild<QLineEdit *>("emailEdit")->isHidden()); // hidden, not emptied
        QCOMPARE(w.findChild<QLineEdit *>("emailEdit")->text(), QStringLiteral("a@x.kr"));
        // With receive index 0 the e-mail edit is hidden, but its label stays shown.
        QVERIFY(!w.findChild<QLabel *>("emailLabel")->isHidden());
    }

    void entryWithoutAccountOrBrackets()
    {
        // The first entry has spaces around it and no brackets; the second has "(" but no ")".
        // Both still come through as numbers: the first as the trimmed "0551112222", and the
        // second as kA with no password.
        MainWindow &w = startWith("  0551112222  ," + kA + "(1234");
        w.openAccountPanel();
        QVERIFY(answered(w));
        QCOMPARE(comboItems(w.findChild<QComboBox *>("registeredNumberBox")), (QStringList{"0551112222", kA}));
        QCOMPARE(accountPanelOf(w).registeredNumbers().current().password,
                 QString()); // "(" without ")" gives no password
        w.findChild<QComboBox *>("registeredNumberBox")->setCurrentIndex(0);
        // Called directly in place of the activated signal, after the index has been moved to the
        // entry without an account.
        accountPanelOf(w).selectRegisteredNumber();
        QVERIFY(answered(w));
        QCOMPARE(w.findChild<QLineEdit *>("faxNumberEdit")->text(), QString()); // no account row: its cofax is empty
        QCOMPARE(w.findChild<QLineEdit *>("nameEdit")->text(), QString());
        // When no account row is found, the receive method falls back to index 0.
        QCOMPARE(w.findChild<RadioGroup *>("receiveMethodGroup")->itemIndex(), 0);
    }

    void emptyListOpensEmpty()
    {
        MainWindow &w = startWith(QString());
        // With an empty list, the panel keeps the window's current number and the typed name
        // instead of clearing them, as the checks after opening show.
        w.setCurrentNumber("0000");
        w.findChild<QLineEdit *>("nameEdit")->setText("이름");
        w.openAccountPanel();
        QVERIFY(answered(w));
        QCOMPARE(w.findChild<QComboBox *>("registeredNumberBox")->count(), 0);
        QCOMPARE(accountPanelOf(w).registeredNumbers().size(), 0);
        QCOMPARE(w.findChild<QLineEdit *>("faxNumberEdit")->text(), QStringLiteral("0000"));
        QCOMPARE(w.findChild<QLineEdit *>("nameEdit")->text(), QStringLiteral("이름"));
    }

    void addStartsAnEmptyForm()
    {
        MainWindow &w = startWith(kC + "(4321)");
        w.openAccountPanel();
        QVERIFY(answered(w));
        // Adding hides the combo, empties the four edits, resets the receive method to index 0 and
        // focuses the number edit.
        QTest::mouseClick(w.findChild<FlatButton *>("addNumberButton"), Qt::LeftButton);
        QVERIFY(w.findChild<QComboBox *>("registeredNumberBox")->isHidden());
        for (QLineEdit *e : {w.findChild<QLineEdit *>("nameEdit"), w.findChild<QLineEdit *>("faxNumberEdit"),
                             w.findChild<QLineEdit *>("passwordEdit"), w.findChild<QLineEdit *>("emailEdit")})
            QCOMPARE(e->text(), QString());
        QCOMPARE(w.findChild<RadioGroup *>("receiveMethodGroup")->itemIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), w.findChild<QLineEdit *>("faxNumberEdit"));
        // Nothing is stored until a save, so the registered list is unchanged after the add click.
        QCOMPARE(storedNumbers(), kC + "(4321)");
        QTest::mouseClick(w.findChild<FlatButton *>("closeAccountButton"), Qt::LeftButton);
        QVERIFY(w.findChild<Panel *>("accountPanel")->isHidden());
        // Closing hands the focus back to the order list's view.
        QCOMPARE(QApplication::focusWidget(), w.findChild<DataGrid *>("orderList")->view());
    }

    void deleteTheFirstOfSeveral()
    {
        MainWindow &w = startWith(kA + "(1234)," + kB + "(5678)," + kC + "(4321)");
        w.openAccountPanel();
        QVERIFY(answered(w));
        w.findChild<QComboBox *>("registeredNumberBox")->setCurrentIndex(0);
        accountPanelOf(w).selectRegisteredNumber();
        QVERIFY(answered(w));
        // The fixture's default answer lets the delete go through here, as the assertions show.
        // Both the panel combo and faxChoiceBox lose kA, and the selection moves to the new first
        // entry, kB, whose password is filled in.
        QTest::mouseClick(w.findChild<FlatButton *>("deleteNumberButton"), Qt::LeftButton);
        QCOMPARE(comboItems(w.findChild<QComboBox *>("registeredNumberBox")), (QStringList{kB, kC}));
        QCOMPARE(w.findChild<QComboBox *>("registeredNumberBox")->currentIndex(), 0);
        // faxChoiceBox keeps "전체" at index 0 ahead of the numbers, and after the delete it is
        // reset to that item.
        QCOMPARE(comboItems(w.findChild<QComboBox *>("faxChoiceBox")), (QStringList{"전체", kB, kC}));
        QCOMPARE(w.findChild<QComboBox *>("faxChoiceBox")->currentIndex(), 0);
        QCOMPARE(w.findChild<QLineEdit *>("faxNumberEdit")->text(), kB);
        QCOMPARE(w.findChild<QLineEdit *>("passwordEdit")->text(), QStringLiteral("5678"));
        // The name is left empty after the delete, even though kB's account has a name.
        QCOMPARE(w.findChild<QLineEdit *>("nameEdit")->text(), QString());
        QCOMPARE(storedNumbers(), kB + "(5678)," + kC + "(4321)");
    }

    // 삭제 asks first; "no" leaves the list, the choice and the settings as they were.
    void deleteAsksFirst()
    {
        MainWindow &w = startWith(kA + "(1234)," + kB + "(5678)");
        w.openAccountPanel();
        QVERIFY(answered(w));
        w.findChild<QComboBox *>("registeredNumberBox")->setCurrentIndex(1);
        // Makes the fixture answer "no" to the next question.
        f_->messages.answerYes = false;
        QTest::mouseClick(w.findChild<FlatButton *>("deleteNumberButton"), Qt::LeftButton);
        QCOMPARE(f_->messages.questions.size(), 1);
        // The question names the number at the current index, here kB at index 1.
        QVERIFY(f_->messages.questions.first().contains(kB));
        QCOMPARE(comboItems(w.findChild<QComboBox *>("registeredNumberBox")), (QStringList{kA, kB}));
        QCOMPARE(comboItems(w.findChild<QComboBox *>("faxChoiceBox")), (QStringList{"전체", kA, kB}));
        QCOMPARE(storedNumbers(), kA + "(1234)," + kB + "(5678)");
        f_->messages.answerYes = true;
        QTest::mouseClick(w.findChild<FlatButton *>("deleteNumberButton"), Qt::LeftButton);
        // The same click answered "yes" rewrites the stored list with only kA left.
        QCOMPARE(storedNumbers(), kA + "(1234)");
    }

    // While the panel is open: Tab runs through the panel only, in its order
    // (추가 and 삭제 among them); the action keys do not act on the list
    // behind it; Escape closes it.
    void keyboardWhileThePanelIsOpen()
    {
        // A single order line for kA dated today with state "6"; the F9 checks below read its
        // jend.
        TestDb::Line().order("000001").fax(kA).on(QDate::currentDate().toString("yyyy.MM.dd")).state("6").addTo(*db_);
        MainWindow &w = startWith(kA + "(1234)");
        // Stopping the poll timer keeps polls from acting during the key presses.
        w.findChild<QTimer *>("pollTimer")->stop();
        QTest::mouseClick(w.findChild<FlatButton *>("settingsButton"), Qt::LeftButton);
        QVERIFY(answered(w));
        QVERIFY(w.findChild<Panel *>("accountPanel")->isVisible());
        // Index 2 shows emailEdit, so it takes a place in the tab chain.
        w.findChild<RadioGroup *>("receiveMethodGroup")->setItemIndex(2); // the e-mail box shown
        const QList<QWidget *> order{
            w.findChild<QLineEdit *>("faxNumberEdit"),       w.findChild<QLineEdit *>("nameEdit"),
            w.findChild<QLineEdit *>("passwordEdit"),        w.findChild<QLineEdit *>("emailEdit"),
            w.findChild<FlatButton *>("saveAccountButton"),  w.findChild<QComboBox *>("registeredNumberBox"),
            w.findChild<QLineEdit *>("mobileEdit"),          w.findChild<QLineEdit *>("codeEdit"),
            w.findChild<FlatButton *>("requestCodeButton"),  w.findChild<FlatButton *>("addNumberButton"),
            w.findChild<FlatButton *>("deleteNumberButton"), w.findChild<RadioGroup *>("receiveMethodGroup"),
            w.findChild<FlatButton *>("closeAccountButton")};
        order.first()->setFocus();
        // order.size() steps wrap back to the first widget through i % order.size(). isAncestorOf
        // also accepts focus landing on a child, such as a button inside the RadioGroup.
        for (int i = 1; i <= order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *expected = order.at(i % order.size());
            QVERIFY2(QApplication::focusWidget() == expected || expected->isAncestorOf(QApplication::focusWidget()),
                     qPrintable(QString("step %1: %2").arg(i).arg(QApplication::focusWidget()->objectName())));
        }
        // Backtab from the first widget reaches the last, so the chain is closed in both
        // directions.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), order.last());
        // From a control of the window outside the panel, Tab leads into it.
        w.findChild<QLineEdit *>("shopFilter")->setFocus();
        QTest::keyClick(w.findChild<QLineEdit *>("shopFilter"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), order.first());
        w.findChild<QLineEdit *>("shopFilter")->setFocus();
        QTest::keyClick(w.findChild<QLineEdit *>("shopFilter"), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), order.last());
        order.last()->setFocus();

        // Snapshot taken so that only errors caused by the action keys below would change the
        // count.
        const int errorsBefore = int(f_->messages.errors.size());
        // While the panel is open, none of these keys change the order's jend (still "6"), open a
        // preview or a folder, or log an error.
        for (Qt::Key key : {Qt::Key_F1, Qt::Key_F5, Qt::Key_F12, Qt::Key_F9})
            QTest::keyClick(QApplication::focusWidget(), key);
        QCOMPARE(TestDb::adminSql("select jend from jufax where jpno='000001'"), QStringLiteral("6"));
        QCOMPARE(f_->messages.previews, 0);
        QVERIFY(f_->messages.openedFolders.isEmpty());
        QCOMPARE(int(f_->messages.errors.size()), errorsBefore);

        // Escape is sent straight to passwordEdit, even though the focus is on closeAccountButton.
        QTest::keyClick(w.findChild<QLineEdit *>("passwordEdit"), Qt::Key_Escape);
        QVERIFY(w.findChild<Panel *>("accountPanel")->isHidden());
        // The list takes the focus the panel held, not the next box in line.
        QCOMPARE(QApplication::focusWidget(), w.findChild<DataGrid *>("orderList")->view());
        // Closed, the keys act again.
        w.findChild<QLineEdit *>("shopFilter")->setFocus();
        // With the panel closed, F9 changes the order's jend from "6" to "4".
        QTest::keyClick(w.findChild<QLineEdit *>("shopFilter"), Qt::Key_F9);
        QVERIFY(answered(w));
        QCOMPARE(TestDb::adminSql("select jend from jufax where jpno='000001'"), QStringLiteral("4"));
    }

    // 삭제 where the panel lists a number the fax choice does not hold (its
    // account failed the startup check): the choice loses the removed number,
    // never the one at the same place, and with no number left to search no
    // order stays listed.
    void deleteFollowsTheNumberNotItsPlace_data()
    {
        // stored is the list at startup; deleted is the panel combo index to remove; choice is the
        // expected faxChoiceBox items; storedAfter is the expected stored list; listedFaxes is the
        // sorted fax numbers of the listed orders.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<QStringList>("choice");
        QTest::addColumn<QString>("storedAfter");
        QTest::addColumn<QStringList>("listedFaxes");
        QTest::newRow("all verified, the middle one")
            << kA + "(1234)," + kB + "(5678)," + kC + "(4321)" << 1 << QStringList{"전체", kA, kC}
            << kA + "(1234)," + kC + "(4321)" << QStringList{kA, kC};
        // kA's wrong password keeps it out of the choice while it stays in the panel; deleting it
        // at index 0 leaves only kB in the choice and the stored list.
        QTest::newRow("a wrong password before a verified number")
            << kA + "(9999)," + kB + "(5678)" << 0 << QStringList{"전체", kB} << kB + "(5678)" << QStringList{kB};
        QTest::newRow("a number without account between verified ones")
            << kA + "(1234)," + kNoAccount + "(1111)," + kB + "(5678)" << 1 << QStringList{"전체", kA, kB}
            << kA + "(1234)," + kB + "(5678)" << QStringList{kA, kB};
        // Here the choice holds only kB. Deleting kB at index 1 leaves only "전체", an empty stored
        // list and no listed orders.
        QTest::newRow("the only verified number, after one without account")
            << kNoAccount + "(1111)," + kB + "(5678)" << 1 << QStringList{"전체"} << QString() << QStringList{};
    }
    void deleteFollowsTheNumberNotItsPlace()
    {
        QFETCH(QString, stored);
        QFETCH(int, deleted);
        QFETCH(QStringList, choice);
        QFETCH(QString, storedAfter);
        QFETCH(QStringList, listedFaxes);
        const QString today = QDate::currentDate().toString("yyyy.MM.dd");
        int order = 0;
        // One order per fax number, including kNoAccount. The numbers are zero-padded to six
        // digits: the third pass gives ++order = 3 and so "000003".
        for (const QString &fax : {kA, kB, kC, kNoAccount})
            TestDb::Line().order(QString("%1").arg(++order, 6, 10, QChar('0'))).fax(fax).on(today).addTo(*db_);
        MainWindow &w = startWith(stored);
        w.findChild<QTimer *>("pollTimer")->stop();
        // The startup opened the panel when a number failed its check.
        if (w.findChild<Panel *>("accountPanel")->isHidden())
            w.openAccountPanel();
        QVERIFY(answered(w));
        w.findChild<QComboBox *>("registeredNumberBox")->setCurrentIndex(deleted);
        QTest::mouseClick(w.findChild<FlatButton *>("deleteNumberButton"), Qt::LeftButton);
        QVERIFY(answered(w));
        QCOMPARE(comboItems(w.findChild<QComboBox *>("faxChoiceBox")), choice);
        QCOMPARE(storedNumbers(), storedAfter);
        QStringList faxes;
        // Sorted so that the comparison does not depend on the list's row order.
        for (const OrderListRow &row : w.listedOrders())
            faxes << row.faxNumber;
        faxes.sort();
        QCOMPARE(faxes, listedFaxes);
        // The status label counts the listed orders, for example "주문 2건" for two.
        QCOMPARE(w.findChild<QLabel *>("statusListed")->text(), QStringLiteral("주문 %1건").arg(listedFaxes.size()));
    }

    void deleteTheOnlyEntry()
    {
        MainWindow &w = startWith(kA + "(1234)");
        w.openAccountPanel();
        QVERIFY(answered(w));
        // Called directly. There is no answered() wait before the checks.
        accountPanelOf(w).deleteNumber();
        QCOMPARE(w.findChild<QComboBox *>("registeredNumberBox")->count(), 0);
        QCOMPARE(comboItems(w.findChild<QComboBox *>("faxChoiceBox")), QStringList{"전체"});
        for (QLineEdit *e : {w.findChild<QLineEdit *>("faxNumberEdit"), w.findChild<QLineEdit *>("passwordEdit"),
                             w.findChild<QLineEdit *>("nameEdit")})
            QCOMPARE(e->text(), QString());
        QCOMPARE(storedNumbers(), QString());
    }

    void deleteWithNothingSelected()
    {
        MainWindow &w = startWith(kA + "(1234)," + kB + "(5678)");
        w.openAccountPanel();
        QVERIFY(answered(w));
        // Index -1 leaves no entry selected, and the delete that follows changes neither the combo
        // nor the stored list.
        w.findChild<QComboBox *>("registeredNumberBox")->setCurrentIndex(-1);
        accountPanelOf(w).deleteNumber();
        QCOMPARE(w.findChild<QComboBox *>("registeredNumberBox")->count(), 2);
        QCOMPARE(storedNumbers(), kA + "(1234)," + kB + "(5678)");
    }

    void sortChoiceIsStored()
    {
        MainWindow &w = startWith(kA + "(1234)");
        QVERIFY(w.findChild<RadioGroup *>("sortGroup")->isHidden());
        // Setting the index stores it at once as the string "3" under ClientSettings::sortName(),
        // even while sortGroup is hidden.
        w.findChild<RadioGroup *>("sortGroup")->setItemIndex(3);
        QCOMPARE(readRegString(ClientSettings::key(), ClientSettings::sortName()), QStringLiteral("3"));
    }

    void sortChoiceIsReadAtStartup()
    {
        // Written before startWith, so the value is in place when the window starts and is
        // reflected in sortGroup.
        writeRegString(ClientSettings::key(), ClientSettings::sortName(), "2");
        MainWindow &w = startWith(kA + "(1234)");
        QCOMPARE(w.findChild<RadioGroup *>("sortGroup")->itemIndex(), 2);
    }

    void panelLayout()
    {
        MainWindow &w = startWith(QString());
        // split('\n') on seven lines gives seven parts, and the sixth (index 5) is an empty line.
        QCOMPARE(w.findChild<QPlainTextEdit *>("accountNotes")->toPlainText().split('\n').size(), 7);
        QCOMPARE(w.findChild<QPlainTextEdit *>("accountNotes")->toPlainText().split('\n').at(5), QString());
        QCOMPARE(w.findChild<QLineEdit *>("passwordEdit")->echoMode(), QLineEdit::Password);
        QCOMPARE(w.findChild<RadioGroup *>("receiveMethodGroup")->items(),
                 (QStringList{"일반팩스", "팩스수신프로그램", "이메일"}));
        QCOMPARE(w.findChild<QLineEdit *>("faxNumberEdit")->geometry().topLeft(), QPoint(157, 233));
        QCOMPARE(w.findChild<Panel *>("accountTitle")->caption(), QStringLiteral("수신 팩스번호 등록"));
        // Tab order: number, name, password, e-mail, save.
        w.findChild<QLineEdit *>("faxNumberEdit")->setFocus();
        // A shorter chain than in keyboardWhileThePanelIsOpen: from the number edit to the save
        // button.
        QWidget *expected[] = {w.findChild<QLineEdit *>("nameEdit"), w.findChild<QLineEdit *>("passwordEdit"),
                               w.findChild<QLineEdit *>("emailEdit"), w.findChild<FlatButton *>("saveAccountButton")};
        // Index 2 makes emailEdit visible, which it needs to be to receive focus in the chain.
        w.findChild<RadioGroup *>("receiveMethodGroup")->setItemIndex(2);
        for (QWidget *next : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        // The screenshot is saved only when the variable is set; its value is used as the folder.
        if (qEnvironmentVariableIsSet("FAXORDERS_SCREENSHOTS"))
            w.grab().save(qEnvironmentVariable("FAXORDERS_SCREENSHOTS") + "/accountpanel.png");
    }
};

// QTEST_MAIN supplies main() and runs every private slot with init and cleanup around it.
QTEST_MAIN(TestAccountPanel)
#include "tst_accountpanel.moc"
