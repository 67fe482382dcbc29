// Saving the account panel and requesting a verification code in the window.
#include "account/ClientSettings.h"
#include "platform/Registry.h"
#include "support/FakeSoapService.h"
#include "support/WindowFixture.h"
#include "widgets/FlatButton.h"
#include "widgets/Panel.h"
#include "widgets/RadioGroup.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QTimer>

namespace {

// The form "02-111-2222" typed in firstRegistration is stored and shown as this dash-free number.
const QString kA = QStringLiteral("021112222");

} // namespace

// Every test sends its SMS requests to a local FakeSoapService whose endpoint is passed through
// FAXORDERS_SMS_URL.
class TestAccountWindow : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DbConnection> db_;
    std::unique_ptr<WindowFixture> f_;
    std::unique_ptr<FakeSoapService> sms_;

private slots:
    void init()
    {
        db_ = std::make_unique<DbConnection>(TestDb::settings());
        TestDb::reset(*db_);
        sms_ = std::make_unique<FakeSoapService>();
        // Set before the fixture is built. cleanup unsets it only after the fixture, and with it
        // the window, is gone.
        qputenv("FAXORDERS_SMS_URL", sms_->endpoint().toUtf8());
        f_ = std::make_unique<WindowFixture>();
    }
    void cleanup()
    {
        f_.reset();
        qunsetenv("FAXORDERS_SMS_URL");
    }

    void firstRegistration()
    {
        // No numbers are registered, so the panel is already open after start.
        MainWindow &w = f_->start();
        QVERIFY(w.findChild<Panel *>("accountPanel")->isVisible());
        w.findChild<QLineEdit *>("faxNumberEdit")->setText("02-111-2222");
        w.findChild<QLineEdit *>("passwordEdit")->setText("123");
        w.findChild<FlatButton *>("saveAccountButton")->click();
        QVERIFY(answered(w));
        // A three-digit password is refused with this message and the focus goes to the password.
        // The number keeps its dashes, because cleaning happens only after the checks pass.
        QCOMPARE(f_->messages.texts.last(), QStringLiteral("비밀번호를 숫자 4자리로 넣어 주세요 "));
        QCOMPARE(QApplication::focusWidget(), w.findChild<QLineEdit *>("passwordEdit"));
        QCOMPARE(w.findChild<QLineEdit *>("faxNumberEdit")->text(),
                 QStringLiteral("02-111-2222")); // not cleaned before the checks pass
        w.findChild<QLineEdit *>("passwordEdit")->setText("1234");
        w.findChild<QLineEdit *>("nameEdit")->setText("벨모라");
        // The valid save strips the dashes, stores "kA(1234)" and creates account row 1 with the
        // typed name. It also fills the choice, sets the caption and starts the poll timer.
        w.findChild<FlatButton *>("saveAccountButton")->click();
        QVERIFY(answered(w));
        QVERIFY(w.findChild<Panel *>("accountPanel")->isHidden());
        QCOMPARE(storedNumbers(), kA + "(1234)");
        QCOMPARE(w.currentNumber(), kA);
        QCOMPARE(w.findChild<QLineEdit *>("faxNumberEdit")->text(), kA);
        // concat gives "code|name": the first account gets code 1.
        QCOMPARE(TestDb::adminSql("select concat(CCODE,'|',CCNAME) from cpan2"), QStringLiteral("1|벨모라"));
        // The new number in the choice and the caption at once, the alerts on.
        QCOMPARE(comboItems(w.findChild<QComboBox *>("faxChoiceBox")), (QStringList{"전체", kA}));
        QCOMPARE(w.windowTitle(), "팩스 수신 프로그램  " + kA);
        QVERIFY(w.findChild<QTimer *>("pollTimer")->isActive());
    }

    void updateRebuildsTheNumberChoice()
    {
        TestDb::addAccount(*db_, 1, kA, "1234");
        TestDb::addAccount(*db_, 2, "0311234567", "5678");
        f_->registerNumbers(kA + "(1234)");
        MainWindow &w = f_->start();
        w.openAccountPanel();
        QVERIFY(answered(w));
        // Starts a blank form, as the add button does, before the second number is typed.
        accountPanelOf(w).startNewNumber();
        w.findChild<QLineEdit *>("faxNumberEdit")->setText("031-123-4567");
        w.findChild<QLineEdit *>("passwordEdit")->setText("5678");
        w.findChild<RadioGroup *>("receiveMethodGroup")->setItemIndex(2);
        w.findChild<QLineEdit *>("emailEdit")->setText("b@velmora.kr");
        w.findChild<QLineEdit *>("mobileEdit")->setText("010-1234-5678");
        w.findChild<FlatButton *>("saveAccountButton")->click();
        QVERIFY(answered(w));
        QVERIFY(f_->messages.texts.isEmpty());
        QVERIFY(w.findChild<Panel *>("accountPanel")->isHidden());
        // The new number is appended after kA without dashes. The caption joins the numbers with a
        // space, and the choice is rebuilt with "전체" selected.
        QCOMPARE(storedNumbers(), kA + "(1234),0311234567(5678)");
        QCOMPARE(comboItems(w.findChild<QComboBox *>("faxChoiceBox")), (QStringList{"전체", kA, "0311234567"}));
        QCOMPARE(w.windowTitle(), "팩스 수신 프로그램  " + kA + " 0311234567");
        QCOMPARE(w.findChild<QComboBox *>("faxChoiceBox")->currentIndex(), 0);
        QCOMPARE(w.findChild<QLineEdit *>("mobileEdit")->text(), QString());
        // The e-mail typed with receive index 2 ends up in that number's CEMAIL column.
        QCOMPARE(TestDb::adminSql("select CEMAIL from cpan2 where cofax='0311234567'"), QStringLiteral("b@velmora.kr"));
    }

    void wrongCodeSelectsTheCodeBox()
    {
        TestDb::addAccount(*db_, 1, kA, "1234");
        // copt holds the code a save asks for; "1111" does not match it.
        TestDb::adminSql("update cpan2 set copt='4321'");
        f_->registerNumbers(kA + "(1234)");
        MainWindow &w = f_->start();
        w.openAccountPanel();
        QVERIFY(answered(w));
        w.findChild<QLineEdit *>("passwordEdit")->setText("1234");
        w.findChild<QLineEdit *>("codeEdit")->setText("1111");
        w.findChild<FlatButton *>("saveAccountButton")->click();
        QVERIFY(answered(w));
        QCOMPARE(f_->messages.texts.last(), QStringLiteral("입력된 핸드폰으로 받은 인증번호를 정확히 입력해주세요."));
        QCOMPARE(QApplication::focusWidget(), w.findChild<QLineEdit *>("codeEdit"));
        // The whole code is selected, so the next typing replaces it. The panel stays open.
        QCOMPARE(w.findChild<QLineEdit *>("codeEdit")->selectedText(), QStringLiteral("1111"));
        QVERIFY(w.findChild<Panel *>("accountPanel")->isVisible());
    }

    void codeRequestSendsTheCode()
    {
        MainWindow &w = f_->start();
        w.findChild<QLineEdit *>("faxNumberEdit")->setText("02-111-2222");
        w.findChild<QLineEdit *>("passwordEdit")->setText("1234");
        w.findChild<QLineEdit *>("mobileEdit")->setText("010-1234-5678");
        // The number has no account yet. The request cleans the number to kA, creates its row with
        // a four-digit copt and posts one SOAP message.
        w.findChild<FlatButton *>("requestCodeButton")->click();
        QVERIFY(answered(w));
        QVERIFY(f_->messages.texts.isEmpty());
        QVERIFY(w.findChild<FlatButton *>("requestCodeButton")->isHidden());
        QCOMPARE(w.findChild<QLineEdit *>("faxNumberEdit")->text(), kA);
        QCOMPARE(QApplication::focusWidget(), w.findChild<QLineEdit *>("codeEdit"));
        // The code is read back from the database because the test cannot know it beforehand; the
        // SMS body must carry the same value.
        const QString code = TestDb::adminSql("select copt from cpan2 where cofax='" + kA + "'");
        QCOMPARE(code.size(), 4);
        QCOMPARE(sms_->posts().size(), 1);
        const QByteArray body = sms_->posts().first().body;
        // The mobile number is sent without dashes.
        QVERIFY(body.contains("<ToNumber>01012345678</ToNumber>"));
        QVERIFY(body.contains(("[벨모라]본인확인 인증번호[" + code + "]입니다.").toUtf8()));
        QCOMPARE(storedNumbers(), QString()); // registered only by the save
        QCOMPARE(w.findChild<QStatusBar *>("statusBar")->currentMessage(),
                 QStringLiteral("인증번호 문자를 보냈습니다."));
    }

    // A new number with a password no save would take: refused before any
    // account is created, the focus on the password, the button kept.
    void codeRequestForANewNumberChecksThePassword()
    {
        MainWindow &w = f_->start();
        w.findChild<QLineEdit *>("faxNumberEdit")->setText(kA);
        w.findChild<QLineEdit *>("passwordEdit")->setText("123");
        w.findChild<QLineEdit *>("mobileEdit")->setText("010-1234-5678");
        w.findChild<FlatButton *>("requestCodeButton")->click();
        QVERIFY(answered(w));
        QCOMPARE(f_->messages.texts, QStringList{"비밀번호를 숫자 4자리로 넣어 주세요 "});
        QCOMPARE(QApplication::focusWidget(), w.findChild<QLineEdit *>("passwordEdit"));
        QVERIFY(!w.findChild<FlatButton *>("requestCodeButton")->isHidden());
        // A count of zero shows that no account row was created.
        QCOMPARE(TestDb::adminSql("select count(*) from cpan2"), QStringLiteral("0"));
        QVERIFY(sms_->posts().isEmpty());
    }

    void failedSendSaysSoAndGivesTheButtonBack()
    {
        // Fault mode makes the fake service answer the post with a fault.
        sms_->mode = FakeSoapService::Mode::Fault;
        TestDb::addAccount(*db_, 1, kA, "1234");
        TestDb::adminSql("update cpan2 set copt='4711' where cofax='" + kA + "'");
        MainWindow &w = f_->start();
        w.findChild<QLineEdit *>("faxNumberEdit")->setText(kA);
        w.findChild<QLineEdit *>("mobileEdit")->setText("01012345678");
        w.findChild<FlatButton *>("requestCodeButton")->click();
        QVERIFY(answered(w));
        QCOMPARE(f_->messages.texts.size(), 1);
        QVERIFY(f_->messages.texts.first().startsWith("인증번호 문자를 보내지 못했습니다."));
        // The single message is also recorded as a warning, and the status bar repeats its first
        // sentence.
        QCOMPARE(f_->messages.warnings, f_->messages.texts); // a failure: the warning icon
        QCOMPARE(w.findChild<QStatusBar *>("statusBar")->currentMessage(),
                 QStringLiteral("인증번호 문자를 보내지 못했습니다."));
        QVERIFY(!w.findChild<FlatButton *>("requestCodeButton")->isHidden());
        // The code that was last sent is still the one a save asks for.
        QCOMPARE(TestDb::adminSql("select copt from cpan2 where cofax='" + kA + "'"), QStringLiteral("4711"));
        // Refused input changes nothing and keeps the button.
        f_->messages.clear();
        // A mobile number this short is refused before anything is sent, with the focus put on the
        // mobile edit.
        w.findChild<QLineEdit *>("mobileEdit")->setText("010-123");
        w.findChild<FlatButton *>("requestCodeButton")->click();
        QVERIFY(answered(w));
        QCOMPARE(f_->messages.texts, QStringList{"핸드폰 번호를 정확히 입력해 주세요 "});
        QCOMPARE(QApplication::focusWidget(), w.findChild<QLineEdit *>("mobileEdit"));
        QVERIFY(!w.findChild<FlatButton *>("requestCodeButton")->isHidden());
        // The next command's outcome replaces the status bar's message: a
        // search does not go on saying the message was not sent.
        accountPanelOf(w).hide();
        QTest::mouseClick(w.findChild<FlatButton *>("searchButton"), Qt::LeftButton);
        QCOMPARE(w.findChild<QStatusBar *>("statusBar")->currentMessage(), QString());
    }
};

QTEST_MAIN(TestAccountWindow)
#include "tst_accountwindow.moc"
