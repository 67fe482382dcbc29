// Hostile and clumsy input in every box: stored exactly as typed, or refused
// with a clear message; never a broken statement, a cut text or a "?".
#include "AppError.h"
#include "account/AccountSave.h"
#include "account/VerificationRequest.h"
#include "db/DbConnection.h"
#include "orders/OrderSearch.h"
#include "support/TestDatabase.h"
#include "text/Cp949Codec.h"

#include <QtTest>

namespace {

// Same fixed clock as in the other account tests.
const QDateTime kNow(QDate(2009, 9, 25), QTime(9, 5));

// The inputs every box gets.
void corpus()
{
    // Every *_data function of this class calls corpus(), so each box test gets every row, fetched
    // as "text".
    QTest::addColumn<QString>("text");
    QTest::newRow("quotes") << "O'Brien \"책\" ''";
    QTest::newRow("backslashes") << "a\\b\\\\c\\";
    QTest::newRow("percent underscore") << "50%_할인_%";
    QTest::newRow("hangul outside EUC-KR") << "똠방각하 뷁";
    QTest::newRow("mixed scripts") << "Velmora 벨모라 漢字 ㄱㄴ";
    // Must be stored as ordinary text, leaving cpan2 intact.
    QTest::newRow("statement-like") << "x'); delete from cpan2; --";
    QTest::newRow("control characters") << QStringLiteral("a\tb\x01"
                                                          "c");
    // Has no CP949 form, so boxes that are encoded to CP949 must refuse it.
    QTest::newRow("not in CP949") << "emoji 😀";
    // Thirty-one syllables are 62 CP949 bytes, over the 40-byte name limit and the 60-byte address
    // limit.
    QTest::newRow("too wide") << QString(31, QChar(u'가'));
}

// Reads the column as hex, so the comparison is byte for byte, whatever the connection's character
// set.
QString storedHex(const QString &column)
{
    return TestDb::adminSql(QStringLiteral("select hex(%1) from cpan2").arg(column));
}

// Expected bytes: the CP949 encoding in upper-case hex, the form MySQL's hex() returns.
QString hexOf(const QString &text)
{
    return QString::fromLatin1(Cp949::encode(text).toHex().toUpper());
}

} // namespace

class TestBadInput : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DbConnection> db_;

private slots:
    void init()
    {
        db_ = std::make_unique<DbConnection>(TestDb::settings());
        TestDb::reset(*db_);
    }

    void nameBox_data() { corpus(); }
    void nameBox()
    {
        QFETCH(QString, text);
        AccountSave::Form f;
        f.faxNumber = "021112222";
        f.password = "1234";
        f.name = text;
        const AccountSave::Outcome o = AccountSave::save(*db_, f, kNow);
        // The name is refused when it cannot be encoded or its trimmed text is over 40 bytes; then
        // nothing may be written.
        if (!Cp949::canEncode(text) || Cp949::byteLength(text.trimmed()) > 40) {
            QVERIFY(!o.saved);
            QVERIFY(o.message.startsWith("수신처명"));
            QCOMPARE(TestDb::adminSql("select count(*) from cpan2"), QStringLiteral("0"));
            return;
        }
        QVERIFY2(o.saved, qPrintable(o.message));
        QCOMPARE(storedHex("CCNAME"), hexOf(text.trimmed()));
    }

    void emailBox_data() { corpus(); }
    void emailBox()
    {
        QFETCH(QString, text);
        // An existing row makes this an update, so a refused address must leave the old one.
        TestDb::adminSql("insert into cpan2 (CCODE,COFAX,coman2,CEMAIL) values (1,'021112222','1234','old@x')");
        AccountSave::Form f;
        f.faxNumber = "021112222";
        f.password = "1234";
        f.email = text + "@x.kr";
        f.receiveMethod = 2;
        const AccountSave::Outcome o = AccountSave::save(*db_, f, kNow);
        // The limit is on the whole address, untrimmed, including the appended domain.
        if (!Cp949::canEncode(f.email) || Cp949::byteLength(f.email) > 60) {
            QVERIFY(!o.saved);
            QVERIFY(o.message.startsWith("이메일 주소"));
            QCOMPARE(storedHex("CEMAIL"), hexOf("old@x"));
            return;
        }
        QVERIFY2(o.saved, qPrintable(o.message));
        QCOMPARE(storedHex("CEMAIL"), hexOf(f.email));
    }

    void passwordBox_data() { corpus(); }
    void passwordBox()
    {
        QFETCH(QString, text);
        // Passwords are four bytes: the corpus is cut to four characters here.
        const QString password = text.left(4);
        AccountSave::Form f;
        f.faxNumber = "021112222";
        f.password = password;
        const AccountSave::Outcome o = AccountSave::save(*db_, f, kNow);
        // Storable exactly when the text is four CP949 bytes with no comma, bracket, blank or
        // control character (code 32 or below).
        const bool storable =
            Cp949::canEncode(password) && Cp949::byteLength(password) == 4 && !password.contains(',')
            && !password.contains('(') && !password.contains(')')
            && std::none_of(password.begin(), password.end(), [](QChar c) { return c.unicode() <= 32; });
        QCOMPARE(o.saved, storable);
        if (storable)
            QCOMPARE(storedHex("coman2"), hexOf(password));
        else
            QVERIFY(o.message.contains("비밀번호"));
    }

    void faxNumberBox_data() { corpus(); }
    void faxNumberBox()
    {
        QFETCH(QString, text);
        AccountSave::Form f;
        // The corpus follows ten digits; the save either refuses with a fax-number message or
        // stores the cleaned number.
        f.faxNumber = "0211122223" + text;
        f.password = "1234";
        const AccountSave::Outcome o = AccountSave::save(*db_, f, kNow);
        const QString cleaned = o.number;
        if (!o.saved) {
            QVERIFY(o.message.contains("팩스번호"));
            return;
        }
        QCOMPARE(storedHex("COFAX"), hexOf(cleaned));
        // No quote may survive cleaning into the stored number.
        QVERIFY(!cleaned.contains('\''));
    }

    void mobileAndCodeBoxes_data() { corpus(); }
    void mobileAndCodeBoxes()
    {
        QFETCH(QString, text);
        VerificationRequest::Form f;
        f.faxNumber = "021112222";
        f.mobile = "010-1234-5678 " + text;
        f.password = "1234";
        const VerificationRequest::Outcome o = VerificationRequest::check(f);
        if (!o.passed) {
            QVERIFY(o.message.startsWith("핸드폰 번호"));
            return;
        }
        VerificationRequest::store(*db_, f, o.number, kNow, "q7zk");
        // The decrypted mobile number holds exactly the typed bytes, corpus text included.
        QCOMPARE(TestDb::adminSql("select hex(aes_decrypt(unhex(crem),'q7zk')) from cpan2"), hexOf(f.mobile));
        // The code box is only compared with the stored code.
        AccountSave::Form save;
        save.faxNumber = "021112222";
        save.password = "1234";
        save.code = text;
        // No corpus text equals the drawn four-digit code, so every save is refused with the code
        // message.
        const AccountSave::Outcome s = AccountSave::save(*db_, save, kNow);
        QVERIFY(!s.saved);
        QCOMPARE(s.message, QStringLiteral("입력된 핸드폰으로 받은 인증번호를 정확히 입력해주세요."));
    }

    void shopTextBox_data() { corpus(); }
    void shopTextBox()
    {
        QFETCH(QString, text);
        // One day, one number, and the corpus as the free-text condition; the empty tables hold no
        // orders.
        OrderSearchRequest r{QDate(2009, 9, 25), QDate(2009, 9, 25), FaxChoice::allOf({"021112222"}), text};
        try {
            QCOMPARE(OrderSearch::run(*db_, r).rows.size(), 0);
        } catch (const AppError &e) {
            // Only text the code page cannot hold is refused, with a message.
            QVERIFY(!Cp949::canEncode(text));
            QVERIFY(e.message().contains("CP949"));
        }
    }
};

QTEST_GUILESS_MAIN(TestBadInput)
#include "tst_badinput.moc"
