// The account panel: opening with this machine's list, picking, adding,
// deleting, the receive method and the sort choice.
#include "account/ClientSettings.h"
#include "widgets/FlatButton.h"
#include "widgets/Panel.h"
#include "widgets/RadioGroup.h"
#include "platform/Registry.h"
#include "support/WindowFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace {

const QString kA = QStringLiteral("021112222");
const QString kB = QStringLiteral("0311234567");
const QString kC = QStringLiteral("0429998888");



} // namespace

class TestAccountPanel : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DbConnection> db_;
    std::unique_ptr<WindowFixture> f_;

    TForm1 &startWith(const QString &list)
    {
        f_->registerNumbers(list);
        TForm1 &w = f_->start();
        f_->messages.clear();
        return w;
    }

private slots:
    void init()
    {
        db_ = std::make_unique<DbConnection>(TestDb::settings());
        TestDb::reset(*db_);
        WindowFixture::addAccount(*db_, 1, kA, "1234", "가 출판", "a@x.kr", "0");
        WindowFixture::addAccount(*db_, 2, kB, "5678", "나 출판", "b@x.kr", "1");
        WindowFixture::addAccount(*db_, 3, kC, "4321", "다 출판", "c@x.kr", "2");
        f_ = std::make_unique<WindowFixture>();
    }
    void cleanup() { f_.reset(); }

    void openShowsTheLastEntry()
    {
        TForm1 &w = startWith(kA + "(1234)," + kB + "(5678)," + kC + "(4321)");
        w.edt_hpno->setText("010");
        w.edtpass->setText("kept");
        QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
        QVERIFY(w.ppass->isVisible());
        QCOMPARE(comboItems(w.ComboBox1), (QStringList{kA, kB, kC}));
        QCOMPARE(w.ComboBox1->currentIndex(), 2);
        QCOMPARE(w.ListBox1->currentRow(), 2);
        QCOMPARE(w.edteno->text(), kC);
        QCOMPARE(w.edt_name->text(), QStringLiteral("다 출판"));
        QCOMPARE(w.RadioGroup2->itemIndex(), 2);
        QVERIFY(!w.edt_email->isHidden());
        QCOMPARE(w.edt_hpno->text(), QString());
        QCOMPARE(w.edtpass->text(), QStringLiteral("kept"));
        QCOMPARE(QApplication::focusWidget(), w.edtpass);

        // Picking the first loads its account.
        w.ComboBox1->setCurrentIndex(0);
        emit w.ComboBox1->activated(0);
        QCOMPARE(w.edteno->text(), kA);
        QCOMPARE(w.edt_name->text(), QStringLiteral("가 출판"));
        QCOMPARE(w.epass->text(), QStringLiteral("1234"));
        QCOMPARE(w.RadioGroup2->itemIndex(), 0);
        QVERIFY(w.edt_email->isHidden()); // hidden, not emptied
        QCOMPARE(w.edt_email->text(), QStringLiteral("a@x.kr"));
        QVERIFY(!w.Label6->isHidden());
    }

    void entryWithoutAccountOrBrackets()
    {
        TForm1 &w = startWith("  0551112222  ," + kA + "(1234");
        w.BitBtn1Click();
        QCOMPARE(comboItems(w.ComboBox1), (QStringList{"0551112222", kA}));
        QCOMPARE(w.epass->text(), QString()); // "(" without ")" gives no password
        w.ComboBox1->setCurrentIndex(0);
        w.ComboBox1Change();
        QCOMPARE(w.edteno->text(), QString()); // no account row: its cofax is empty
        QCOMPARE(w.edt_name->text(), QString());
        QCOMPARE(w.RadioGroup2->itemIndex(), 0);
    }

    void emptyListOpensEmpty()
    {
        TForm1 &w = startWith(QString());
        w.efaxno->setText("0000");
        w.edt_name->setText("이름");
        w.BitBtn1Click();
        QCOMPARE(w.ComboBox1->count(), 0);
        QCOMPARE(w.ListBox1->count(), 0);
        QCOMPARE(w.edteno->text(), QStringLiteral("0000"));
        QCOMPARE(w.edt_name->text(), QStringLiteral("이름"));
    }

    void addStartsAnEmptyForm()
    {
        TForm1 &w = startWith(kC + "(4321)");
        w.BitBtn1Click();
        QTest::mouseClick(w.FlatButton4, Qt::LeftButton);
        QVERIFY(w.ComboBox1->isHidden());
        for (QLineEdit *e : {w.edt_name, w.edteno, w.edtpass, w.edt_email})
            QCOMPARE(e->text(), QString());
        QCOMPARE(w.RadioGroup2->itemIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), w.edteno);
        QCOMPARE(storedNumbers(), kC + "(4321)");
        QTest::mouseClick(w.FlatButton3, Qt::LeftButton);
        QVERIFY(w.ppass->isHidden());
    }

    void deleteTheFirstOfSeveral()
    {
        TForm1 &w = startWith(kA + "(1234)," + kB + "(5678)," + kC + "(4321)");
        w.BitBtn1Click();
        w.ComboBox1->setCurrentIndex(0);
        w.ComboBox1Change();
        QTest::mouseClick(w.FlatButton5, Qt::LeftButton);
        QCOMPARE(comboItems(w.ComboBox1), (QStringList{kB, kC}));
        QCOMPARE(w.ComboBox1->currentIndex(), 0);
        QCOMPARE(comboItems(w.ComboBox2), (QStringList{"전체", kB, kC}));
        QCOMPARE(w.ComboBox2->currentIndex(), 0);
        QCOMPARE(w.edteno->text(), kB);
        QCOMPARE(w.edtpass->text(), QStringLiteral("5678"));
        QCOMPARE(w.edt_name->text(), QString());
        QCOMPARE(storedNumbers(), kB + "(5678)," + kC + "(4321)");
    }

    void deleteTheOnlyEntry()
    {
        TForm1 &w = startWith(kA + "(1234)");
        w.BitBtn1Click();
        w.FlatButton5Click();
        QCOMPARE(w.ComboBox1->count(), 0);
        QCOMPARE(comboItems(w.ComboBox2), QStringList{"전체"});
        for (QLineEdit *e : {w.edteno, w.edtpass, w.edt_name})
            QCOMPARE(e->text(), QString());
        QCOMPARE(storedNumbers(), QString());
    }

    void deleteWithNothingSelected()
    {
        TForm1 &w = startWith(kA + "(1234)," + kB + "(5678)");
        w.BitBtn1Click();
        w.ComboBox1->setCurrentIndex(-1);
        w.FlatButton5Click();
        QCOMPARE(w.ComboBox1->count(), 2);
        QCOMPARE(storedNumbers(), kA + "(1234)," + kB + "(5678)");
    }

    void sortChoiceIsStored()
    {
        TForm1 &w = startWith(kA + "(1234)");
        QVERIFY(w.RadioGroup1->isHidden());
        w.RadioGroup1->setItemIndex(3);
        QCOMPARE(ReadRegString(ClientSettings::key(), ClientSettings::sortName()), QStringLiteral("3"));
    }

    void sortChoiceIsReadAtStartup()
    {
        WriteRegString(ClientSettings::key(), ClientSettings::sortName(), "2");
        TForm1 &w = startWith(kA + "(1234)");
        QCOMPARE(w.RadioGroup1->itemIndex(), 2);
    }

    void panelLayout()
    {
        TForm1 &w = startWith(QString());
        QCOMPARE(w.Memo1->toPlainText().split('\n').size(), 7);
        QCOMPARE(w.Memo1->toPlainText().split('\n').at(5), QString());
        QCOMPARE(w.edtpass->echoMode(), QLineEdit::Password);
        QCOMPARE(w.RadioGroup2->items(), (QStringList{"일반팩스", "팩스수신프로그램", "이메일"}));
        QCOMPARE(w.edteno->geometry().topLeft(), QPoint(157, 233));
        QCOMPARE(w.Panel5->caption(), QStringLiteral("수신 팩스번호 등록"));
        // Tab order: number, name, password, e-mail, save.
        w.edteno->setFocus();
        QWidget *expected[] = {w.edt_name, w.edtpass, w.edt_email, w.FlatButton1};
        w.RadioGroup2->setItemIndex(2);
        for (QWidget *next : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        if (qEnvironmentVariableIsSet("FAXORDERS_SCREENSHOTS"))
            w.grab().save(qEnvironmentVariable("FAXORDERS_SCREENSHOTS") + "/accountpanel.png");
    }
};

QTEST_MAIN(TestAccountPanel)
#include "tst_accountpanel.moc"
