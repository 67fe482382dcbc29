// Saving the account and requesting a verification code, against the private server.
#include "account/AccountSave.h"
#include "account/VerificationRequest.h"
#include "db/DbConnection.h"
#include "receipt/ReceiptConfirmation.h"
#include "support/TestDatabase.h"

#include <QtTest>
#include <thread>

using AccountSave::Focus;

namespace {

// Fixed clock passed to every save and store, so the stored timestamp is predictable: the row
// comparisons expect comantel to hold it as two-digit year, month and day, a blank, then hours and
// minutes.
const QDateTime kNow(QDate(2009, 9, 25), QTime(9, 5));

// Reads the cpan2 row with the given stored fax number through the admin connection and joins the
// chosen columns with '|', so a whole row compares as one string; concat_ws skips NULL columns,
// which is why a row without a stored code ends after the concode field.
QString account(const QString &fax, const QString &columns = "CCODE,CCNAME,coman2,CEMAIL,comantel,concode,copt")
{
    return TestDb::adminSql(QStringLiteral("select concat_ws('|',%1) from cpan2 where cofax='%2'").arg(columns, fax));
}

} // namespace

class TestAccountSave : public QObject {
    Q_OBJECT
private:
    // Connection under test, rebuilt before each test function by init().
    std::unique_ptr<DbConnection> db_;

    // Builds a form that passes every check. The blanks around the name show that saves trim it,
    // the dashed default number is stored as digits only ("02-111-2222" becomes "021112222"), and
    // receive method 1 is stored as concode '1'.
    AccountSave::Form form(const QString &fax = "02-111-2222", const QString &password = "1234")
    {
        AccountSave::Form f;
        f.faxNumber = fax;
        f.password = password;
        f.name = " 벨모라 ";
        f.email = "a@velmora.kr";
        f.receiveMethod = 1;
        return f;
    }
    // Inserts an earlier account with CCODE 7 directly, without AccountSave, for the update paths
    // and for code numbering; an empty copt is written as SQL NULL, not as an empty string, so
    // such a row has no stored code at all.
    void existing(const QString &fax, const QString &password, const QString &copt = {},
                  const QString &email = "old@x.kr")
    {
        TestDb::adminSql(QStringLiteral("insert into cpan2 (CCODE,CCNAME,COFAX,coman2,CEMAIL,concode,copt) "
                                        "values (7,'기존','%1','%2','%3','0',%4)")
                             .arg(fax, password, email, copt.isEmpty() ? QStringLiteral("NULL") : "'" + copt + "'"));
    }

private slots:
    // Runs before every test function: a fresh connection and TestDb::reset give empty tables,
    // which the count(*) = 0 checks rely on.
    void init()
    {
        db_ = std::make_unique<DbConnection>(TestDb::settings());
        TestDb::reset(*db_);
    }

    // Every statement works in the configured database: with a second one
    // configured, the account statements and the confirmation change it and
    // leave `tavdb` as it was.
    void configuredDatabase_data()
    {
        // Each row names one action; configuredDatabase picks its branch by this string.
        QTest::addColumn<QString>("action");
        QTest::newRow("account lookup") << "lookup";
        QTest::newRow("accounts of several numbers") << "lookupAll";
        QTest::newRow("new account") << "create";
        QTest::newRow("account update") << "update";
        QTest::newRow("verification code, new account") << "codeNew";
        QTest::newRow("verification code, existing account") << "codeExisting";
        QTest::newRow("receipt confirmation") << "confirm";
    }
    void configuredDatabase()
    {
        QFETCH(QString, action);
        // `other` connects to the second schema, while db_ still works in `tavdb`.
        const DatabaseSettings settings = TestDb::secondSchema();
        const QString second = settings.schema;
        DbConnection other(settings);
        // The same account and waiting order in both, told apart by the account's name.
        TestDb::addAccount(*db_, 7, "021112222", "1234", "첫째");
        TestDb::addAccount(other, 7, "021112222", "1234", "둘째");
        // Both schemas get stored code 5555, so the "update" row passes the code check with f.code
        // = "5555".
        TestDb::adminSql("update cpan2 set copt='5555'; update " + second + ".cpan2 set copt='5555'");
        // A waiting order in each schema gives the "confirm" row a row to change.
        TestDb::Line().addTo(*db_);
        TestDb::Line().addTo(other);
        // MySQL CHECKSUM TABLE ... EXTENDED over the three tables the actions touch; the same
        // result before and after means no row there changed.
        auto state = [](const QString &schema) {
            return TestDb::adminSql(
                QStringLiteral("checksum table %1.jufax, %1.jumchul, %1.cpan2 extended").arg(schema));
        };
        const QString before = state("tavdb");
        const QString secondBefore = state(second);
        // The %1 in each query becomes the second schema's name.
        auto inSecond = [&](const QString &sql) { return TestDb::adminSql(sql.arg(second)); };
        VerificationRequest::Form code;
        code.mobile = "010-1234-5678";
        code.password = "1234";
        if (action == "lookup") {
            QCOMPARE(ClientAccount::load(other, "021112222").name, QStringLiteral("둘째"));
        } else if (action == "lookupAll") {
            QCOMPARE(ClientAccount::loadAll(other, {"021112222"}).value(0).name, QStringLiteral("둘째"));
        } else if (action == "create") {
            QVERIFY(AccountSave::save(other, form("031-222-3333"), kNow).saved);
            // The highest CCODE in the second schema is 7, so 8 proves the next code was read from
            // the configured schema and not from `tavdb`.
            QCOMPARE(inSecond("select ccode from %1.cpan2 where cofax='0312223333'"), QStringLiteral("8"));
        } else if (action == "update") {
            AccountSave::Form f = form("021112222");
            f.code = "5555";
            QVERIFY(AccountSave::save(other, f, kNow).saved);
            // comantel takes the kNow timestamp only on a successful update, so this shows the
            // write landed in the second schema.
            QCOMPARE(inSecond("select comantel from %1.cpan2 where cofax='021112222'"), QStringLiteral("090925 09:05"));
        } else if (action == "codeNew") {
            code.faxNumber = "031-222-3333";
            // "q7zk" is the key the mobile number is encrypted with into crem, as
            // codeStoredForAnExistingAccount decrypts it.
            const QString drawn = VerificationRequest::store(other, code, "0312223333", kNow, "q7zk").code;
            QVERIFY(!drawn.isEmpty());
            QCOMPARE(inSecond("select copt from %1.cpan2 where cofax='0312223333'"), drawn);
        } else if (action == "codeExisting") {
            code.faxNumber = "021112222";
            const QString drawn = VerificationRequest::store(other, code, "021112222", kNow, "q7zk").code;
            QVERIFY(!drawn.isEmpty());
            QCOMPARE(inSecond("select copt from %1.cpan2 where cofax='021112222'"), drawn);
        } else {
            // One confirmed order is reported, and its jend becomes "4" in the second schema only.
            QCOMPARE(ReceiptConfirmation::confirm(other, {"000001", "021112222", ShopGroup{"00001", {}}}, QTime(9, 5)),
                     quint64(1));
            QCOMPARE(inSecond("select jend from %1.jufax"), QStringLiteral("4"));
        }
        // Every action, reading or writing, must leave `tavdb` exactly as it was.
        QCOMPARE(state("tavdb"), before);
        // Lookups only read, so only the writing actions are required to change the second schema.
        if (!action.startsWith("lookup"))
            QVERIFY(state(second) != secondBefore);
    }

    // An empty message means the save is expected to succeed; focus is stored as int because Focus
    // is an enum class.
    void inputChecks_data()
    {
        QTest::addColumn<QString>("fax");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        // Eight bare digits are refused, while eightDigitsWithOneSeparatorPass saves the same
        // eight digits typed with one separator.
        QTest::newRow("8 digits") << "02111222"
                                  << "1234" << 0 << ""
                                  << "수신 팩스번호를 정확히 입력해주세요 " << int(Focus::FaxNumber);
        QTest::newRow("3-digit password") << "021112222"
                                          << "123" << 0 << ""
                                          << "비밀번호를 숫자 4자리로 넣어 주세요 " << int(Focus::Password);
        QTest::newRow("5-digit password") << "021112222"
                                          << "12345" << 0 << ""
                                          << "비밀번호를 숫자 4자리로 넣어 주세요 " << int(Focus::Password);
        // Each Hangul syllable is two bytes in CP949, so this two-character password is four bytes
        // and passes: the length rule counts encoded bytes, not characters.
        QTest::newRow("hangul password: 4 bytes") << "021112222"
                                                  << "가나" << 0 << ""
                                                  << "" << int(Focus::None);
        // Method 2 is the e-mail method, so the address is checked; this refusal moves focus to no
        // box.
        QTest::newRow("e-mail without @") << "021112222"
                                          << "1234" << 2 << "velmora.kr"
                                          << "이메일 주소가 정확하지 않습니다." << int(Focus::None);
        QTest::newRow("comma in password")
            << "021112222"
            << "12,4" << 0 << ""
            << "비밀번호에는 쉼표(,), 괄호, 빈칸을 쓸 수 없습니다. 숫자 4자리로 넣어 주세요 " << int(Focus::Password);
        QTest::newRow("blank in password")
            << "021112222"
            << " 123" << 0 << ""
            << "비밀번호에는 쉼표(,), 괄호, 빈칸을 쓸 수 없습니다. 숫자 4자리로 넣어 주세요 " << int(Focus::Password);
        QTest::newRow("bracket in password")
            << "021112222"
            << "1(34" << 0 << ""
            << "비밀번호에는 쉼표(,), 괄호, 빈칸을 쓸 수 없습니다. 숫자 4자리로 넣어 주세요 " << int(Focus::Password);
    }
    void inputChecks()
    {
        QFETCH(QString, fax);
        QFETCH(QString, password);
        QFETCH(QString, message);
        AccountSave::Form f = form(fax, password);
        QFETCH(int, method);
        QFETCH(QString, email);
        f.receiveMethod = method;
        f.email = email;
        const AccountSave::Outcome o = AccountSave::save(*db_, f, kNow);
        // A save succeeds exactly when the row expects no message.
        QCOMPARE(o.saved, message.isEmpty());
        QCOMPARE(o.message, message);
        QTEST(int(o.focus), "focus");
        // A refused save must write no row.
        if (!o.saved)
            QCOMPARE(TestDb::adminSql("select count(*) from cpan2"), QStringLiteral("0"));
    }

    void eightDigitsWithOneSeparatorPass()
    {
        const AccountSave::Outcome o = AccountSave::save(*db_, form("0211-1222", "1234"), kNow);
        QVERIFY(o.saved);
        // The returned number is the cleaned one, separator removed.
        QCOMPARE(o.number, QStringLiteral("02111222"));
    }

    void creationCodesAndList()
    {
        AccountSave::Form f = form();
        // The empty entry is dropped and the new number is appended as number(password), the
        // entries joined with commas.
        f.entries = {"0311234567(5678)", "", "0429998888(1)"};
        AccountSave::Outcome o = AccountSave::save(*db_, f, kNow);
        QVERIFY(o.saved && o.created);
        QCOMPARE(o.number, QStringLiteral("021112222"));
        QCOMPARE(o.listText, QStringLiteral("0311234567(5678),0429998888(1),021112222(1234)"));
        // The first account in an empty table gets CCODE 1; copt is NULL, so the joined row has
        // six fields.
        QCOMPARE(account("021112222"), QStringLiteral("1|벨모라|1234|a@velmora.kr|090925 09:05|1"));
        // Puts a row with CCODE 7 in place, so the next new account must get 8.
        existing("0511111111", "9999");
        o = AccountSave::save(*db_, form("055-222-3333"), kNow);
        QCOMPARE(account("0552223333", "CCODE"), QStringLiteral("8")); // highest (7) plus one
    }

    void valuesAreStoredAsTyped()
    {
        // Quotes and backslashes in the password, name and address must reach the columns
        // unchanged, not escaped or cut.
        AccountSave::Form f = form("021112222", "1'2\\");
        f.name = "O'Brien \\ 책방";
        f.email = "o'b@x.kr";
        QVERIFY(AccountSave::save(*db_, f, kNow).saved);
        QCOMPARE(account("021112222", "CCNAME,coman2,CEMAIL"), QStringLiteral("O'Brien \\ 책방|1'2\\|o'b@x.kr"));
    }

    void updateChecksPasswordThenCode()
    {
        // Stored password 1234 and stored code 5555.
        existing("021112222", "1234", "5555");
        AccountSave::Form f = form("021112222", "9999");
        f.code = "5555";
        // The code is right but the password wrong: the password message wins, so the password is
        // checked before the code.
        AccountSave::Outcome o = AccountSave::save(*db_, f, kNow);
        QCOMPARE(o.message, QStringLiteral("비밀번호가 틀립니다. 벨모라에 문의하십시요"));
        f.password = "1234";
        f.code = "5556";
        // Right password, wrong code: the code message, focus on the code box, and its text
        // selected.
        o = AccountSave::save(*db_, f, kNow);
        QCOMPARE(o.message, QStringLiteral("입력된 핸드폰으로 받은 인증번호를 정확히 입력해주세요."));
        QCOMPARE(o.focus, Focus::Code);
        QVERIFY(o.selectCode);
        // comantel is still NULL, so the timestamp is only written after both checks pass.
        QCOMPARE(account("021112222", "comantel"), QString()); // nothing written
        f.code = "5555";
        QVERIFY(AccountSave::save(*db_, f, kNow).saved);
        QCOMPARE(account("021112222"),
                 QStringLiteral("7|기존|1234||090925 09:05|1|5555")); // not the e-mail method: cleared
    }

    void accountWithoutPasswordOrCode()
    {
        // Empty password and NULL copt: with an empty code box the save passes and stores the
        // form's password.
        existing("021112222", "");
        const AccountSave::Outcome o = AccountSave::save(*db_, form(), kNow); // empty code box, no stored code
        QVERIFY(o.saved);
        QCOMPARE(account("021112222", "coman2"), QStringLiteral("1234"));
    }

    void emailSetClearedOrLeft_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("stored");
        QTest::newRow("e-mail method sets it") << 2 << "new@x.kr"
                                               << "new@x.kr";
        QTest::newRow("other method clears it") << 0 << "new@x.kr"
                                                << "";
        // A blank-only box with a non-e-mail method leaves the stored address, whereas a filled
        // box with that method clears it.
        QTest::newRow("empty box leaves it") << 0 << "  "
                                             << "old@x.kr";
    }
    void emailSetClearedOrLeft()
    {
        QFETCH(int, method);
        QFETCH(QString, email);
        existing("021112222", "1234");
        AccountSave::Form f = form();
        f.receiveMethod = method;
        f.email = email;
        QVERIFY(AccountSave::save(*db_, f, kNow).saved);
        QTEST(account("021112222", "CEMAIL"), "stored");
    }

    void updateKeepsOrAppendsTheEntry()
    {
        existing("021112222", "1234");
        AccountSave::Form f = form();
        f.entries = {"0311234567(5678)", "021112222(1234)"};
        // Entry 1 already holds this number, so the saved entry is kept in its place.
        f.selectedEntry = 1;
        AccountSave::Outcome o = AccountSave::save(*db_, f, kNow);
        QCOMPARE(o.listText, QStringLiteral("0311234567(5678),021112222(1234)"));
        // Entry 0 holds another number, so the saved number is appended again, giving a duplicate
        // and three entries.
        f.selectedEntry = 0;
        o = AccountSave::save(*db_, f, kNow);
        QCOMPARE(o.listText, QStringLiteral("0311234567(5678),021112222(1234),021112222(1234)"));
        QCOMPARE(o.entries.size(), 3);
    }

    void twentyFirstNumberIsRefusedBeforeWriting()
    {
        AccountSave::Form f = form();
        // Twenty entries already, so the form's own number would be the twenty-first.
        for (int i = 0; i < 20; ++i)
            f.entries << QStringLiteral("0%1(1111)").arg(300000000 + i);
        const AccountSave::Outcome o = AccountSave::save(*db_, f, kNow);
        QVERIFY(!o.saved);
        QCOMPARE(o.message, QStringLiteral("수신 팩스번호는 20개까지 등록할 수 있습니다."));
        QCOMPARE(TestDb::adminSql("select count(*) from cpan2"), QStringLiteral("0"));
    }

    void simultaneousCreationsGetDistinctCodes()
    {
        // Each thread opens its own connection and creates eight accounts.
        auto creator = [](int base) {
            DbConnection own(TestDb::settings());
            for (int i = 0; i < 8; ++i) {
                AccountSave::Form f;
                f.faxNumber = QStringLiteral("0%1").arg(base + i);
                f.password = "1234";
                AccountSave::save(own, f, kNow);
            }
        };
        // Disjoint number ranges give sixteen different fax numbers.
        std::thread a(creator, 200000000), b(creator, 300000000);
        a.join();
        b.join();
        // adminSql separates columns with a tab; sixteen distinct CCODEs for sixteen rows shows no
        // two concurrent creations took the same next code.
        QCOMPARE(TestDb::adminSql("select count(distinct CCODE), count(*) from cpan2"), QStringLiteral("16\t16"));
    }

    void codeRequestChecks_data()
    {
        QTest::addColumn<QString>("fax");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("message");
        // Cleaned to eight digits, this number is refused by the code request, unlike the
        // eight-digit save in eightDigitsWithOneSeparatorPass.
        QTest::newRow("fax short once cleaned") << "0211-1222"
                                                << "010-1234-5678"
                                                << "수신 팩스번호를 정확히 입력해 주세요 ";
        QTest::newRow("mobile short") << "021112222"
                                      << "010-123-567"
                                      << "핸드폰 번호를 정확히 입력해 주세요 ";
        // A trailing blank after the mobile number is accepted.
        QTest::newRow("fine") << "02-111-2222"
                              << "010-1234-5678 "
                              << "";
    }
    void codeRequestChecks()
    {
        QFETCH(QString, fax);
        QFETCH(QString, mobile);
        VerificationRequest::Form f;
        f.faxNumber = fax;
        f.mobile = mobile;
        const VerificationRequest::Outcome o = VerificationRequest::check(f);
        QTEST(o.message, "message");
        QCOMPARE(o.passed, o.message.isEmpty());
        // On success, number is the fax number cleaned to digits.
        if (o.passed)
            QCOMPARE(o.number, QStringLiteral("021112222"));
    }

    void codeStoredForAnExistingAccount()
    {
        existing("021112222", "1234", "1111");
        // Every column except copt, to show the request changes nothing else.
        const QString before = account("021112222", "CCODE,CCNAME,coman2,CEMAIL,comantel,concode");
        VerificationRequest::Form f;
        f.mobile = "010-1234-5678";
        const QString code = VerificationRequest::store(*db_, f, "021112222", kNow, "q7zk").code;
        QCOMPARE(account("021112222", "CCODE,CCNAME,coman2,CEMAIL,comantel,concode"), before);
        QCOMPARE(account("021112222", "copt"), code);
        // crem holds the mobile number AES-encrypted with the passed key and hex-encoded;
        // decrypting with the same key gives it back as typed.
        QCOMPARE(TestDb::adminSql("select aes_decrypt(unhex(crem),'q7zk') from cpan2"),
                 QStringLiteral("010-1234-5678"));
    }

    void codeStoredWithANewAccount()
    {
        VerificationRequest::Form f;
        f.mobile = "010 1234 5678";
        f.name = " 새 수신처 ";
        f.password = "4321";
        f.receiveMethod = 2;
        const QString code = VerificationRequest::store(*db_, f, "021112222", kNow, "other-key").code;
        // A new account is created with CCODE 1, the trimmed name, the form's password, the
        // timestamp, method 2 as concode and the drawn code.
        QCOMPARE(account("021112222", "CCODE,CCNAME,coman2,comantel,concode,copt"),
                 "1|새 수신처|4321|090925 09:05|2|" + code);
        QCOMPARE(TestDb::adminSql("select aes_decrypt(unhex(crem),'other-key') from cpan2"),
                 QStringLiteral("010 1234 5678"));
    }

    // A code request for a number without an account creates it only with
    // a password a later save takes; an existing account takes the request
    // whatever the box holds, and its code can be put back.
    void codeRequestChecksThePasswordOfANewAccount_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("three digits") << "123";
        QTest::newRow("empty") << "";
        QTest::newRow("five digits") << "12345";
        QTest::newRow("comma") << "12,3";
        QTest::newRow("blank inside") << "1 34";
    }
    void codeRequestChecksThePasswordOfANewAccount()
    {
        QFETCH(QString, password);
        VerificationRequest::Form f;
        f.mobile = "010-1234-5678";
        f.password = password;
        // With no account for the number, the password is checked as AccountSave::passwordProblem
        // checks it, and nothing is written.
        VerificationRequest::Stored s = VerificationRequest::store(*db_, f, "021112222", kNow, "q7zk");
        QVERIFY(s.code.isEmpty());
        QVERIFY(!s.message.isEmpty());
        QCOMPARE(s.message, AccountSave::passwordProblem(password));
        QCOMPARE(s.focus, VerificationRequest::Focus::Password);
        QCOMPARE(TestDb::adminSql("select count(*) from cpan2"), QStringLiteral("0"));

        existing("021112222", "1234", "1111");
        // With an account present the same bad password is ignored: a four-digit code is drawn and
        // the replaced code is handed back.
        s = VerificationRequest::store(*db_, f, "021112222", kNow, "q7zk");
        QCOMPARE(s.code.size(), 4);
        QCOMPARE(s.previousCode, QStringLiteral("1111"));
        QCOMPARE(account("021112222", "copt"), s.code);
        // restoreCode puts the earlier code back and leaves the stored password alone.
        VerificationRequest::restoreCode(*db_, "021112222", s.previousCode);
        QCOMPARE(account("021112222", "coman2,copt"), QStringLiteral("1234|1111"));
    }

    void codesAndTexts()
    {
        QSet<int> seen;
        // Sixty thousand draws over 8999 possible values (1000 to 9998), enough to expect more
        // than 8900 distinct ones.
        for (int i = 0; i < 60000; ++i) {
            const int code = VerificationRequest::drawCode().toInt();
            QVERIFY(code >= 1000 && code <= 9998);
            seen << code;
        }
        QVERIFY(seen.size() > 8900); // spread over the whole range
        QCOMPARE(VerificationRequest::messageText(" 1234 "),
                 QStringLiteral("[벨모라]본인확인 인증번호[1234]입니다.\"타인 노출 금지\""));
        QCOMPARE(VerificationRequest::receivingNumber(" 010 - 1234 - 5678 "), QStringLiteral("01012345678"));
        QCOMPARE(VerificationRequest::receivingNumber("01012345678 "), QStringLiteral("01012345678"));
        // Outer blanks, dashes and blanks beside dashes are removed, but a blank between digits is
        // kept.
        QCOMPARE(VerificationRequest::receivingNumber("010-12 34-5678"), QStringLiteral("01012 345678"));
        QCOMPARE(VerificationRequest::receivingNumber("010-1-2-3"), QStringLiteral("010123"));
    }
};

QTEST_GUILESS_MAIN(TestAccountSave)
#include "tst_accountsave.moc"
