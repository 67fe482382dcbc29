// The accounts of all registered numbers read in one statement find, for
// every number, exactly what a lookup of that number alone finds.
#include "account/AccountSave.h"
#include "account/ClientAccount.h"
#include "account/StartupCheck.h"
#include "db/DbConnection.h"
#include "support/TestDatabase.h"
#include "text/Cp949Codec.h"

#include <QtTest>

class TestClientAccount : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DbConnection> db_;

    // Flattens every compared field into one string, so a failing QCOMPARE shows all of them at
    // once.
    static QString describe(const ClientAccount &a)
    {
        return QStringList{a.exists ? "found" : "none",
                           a.code,
                           a.name,
                           a.faxNumber,
                           a.password,
                           a.email,
                           QString::number(a.receiveMethod),
                           a.verificationCode}
            .join('|');
    }

private slots:
    // The four accounts cover a normal one, an empty password, a fax number with letters, and one
    // with a quote and a backslash.
    void init()
    {
        db_ = std::make_unique<DbConnection>(TestDb::settings());
        TestDb::reset(*db_);
        TestDb::addAccount(*db_, 1, "021112222", "1234", "벨모라", "a@b.kr", "2");
        TestDb::addAccount(*db_, 2, "0315551234", "", "빈 비밀번호");
        TestDb::addAccount(*db_, 3, "fax-abc", "9999", "글자 번호");
        TestDb::addAccount(*db_, 4, "O'Brien\\", "5555", "따옴표");
    }

    void sameAsOneByOne_data()
    {
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("one") << QStringList{"021112222"};
        QTest::newRow("found, missing, empty password") << QStringList{"021112222", "0299999999", "0315551234"};
        QTest::newRow("the same number twice") << QStringList{"021112222", "0315551234", "021112222"};
        // loadAll must resolve case and trailing-blank variants exactly as a single lookup does,
        // whatever the collation decides.
        QTest::newRow("as the collation matches") << QStringList{"FAX-ABC", "021112222 ", "fax-abc"};
        // Quote-bearing numbers must match literally, finding only the stored one.
        QTest::newRow("quote and backslash") << QStringList{"O'Brien\\", "O'Brien", "' or '1'='1"};
        QStringList twenty;
        for (int i = 0; i < 20; ++i)
            twenty << (i % 3 == 0 ? QStringLiteral("021112222") : QStringLiteral("02%1").arg(i));
        QTest::newRow("twenty") << twenty;
    }
    void sameAsOneByOne()
    {
        QFETCH(QStringList, numbers);
        const QList<ClientAccount> all = ClientAccount::loadAll(*db_, numbers);
        // One result per requested number, in request order, duplicates and missing ones included.
        QCOMPARE(all.size(), numbers.size());
        for (qsizetype i = 0; i < numbers.size(); ++i)
            QCOMPARE(describe(all.at(i)), describe(ClientAccount::load(*db_, numbers.at(i))));
    }

    // What a save stores reads back as the same value, by one number or
    // among several; the stored bytes are the text's CP949 bytes (read by
    // the server's own client).
    void savedAccountReadsBack_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<int>("receiveMethod");
        QTest::newRow("plain") << "벨모라"
                               << "a@b.kr" << 2;
        QTest::newRow("syllables only CP949 has") << "똠방각하 뷁 햏"
                                                  << "똠@b.kr" << 2;
        QTest::newRow("backslash after a syllable") << "책\\'방\\"
                                                    << "x\\@y.kr" << 2;
        QTest::newRow("quotes and percent") << "O'Brien \"책\" 50%_"
                                            << "o'b@x.kr" << 2;
        QTest::newRow("receive by fax: no e-mail kept") << "똠"
                                                        << "" << 0;
    }
    void savedAccountReadsBack()
    {
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(int, receiveMethod);
        const QString number = "0299990000";
        AccountSave::Form form;
        form.faxNumber = number;
        form.password = "5678";
        form.name = name;
        form.email = email;
        form.receiveMethod = receiveMethod;
        const AccountSave::Outcome saved = AccountSave::save(*db_, form, QDateTime(QDate(2009, 9, 25), QTime(9, 5)));
        QVERIFY2(saved.saved && saved.created, qPrintable(saved.message));
        const ClientAccount read = ClientAccount::load(*db_, number);
        QVERIFY(read.exists);
        QCOMPARE(read.name, name);
        QCOMPARE(read.email, email);
        QCOMPARE(read.password, QStringLiteral("5678"));
        QCOMPARE(read.faxNumber, number);
        QCOMPARE(read.receiveMethod, receiveMethod);
        QCOMPARE(read.code, QStringLiteral("5")); // the highest stored code (4) plus one
        // The saved account read among several equals the one read alone.
        QCOMPARE(ClientAccount::loadAll(*db_, {"021112222", number}).value(1), read);
        // The raw stored name bytes are the name's CP949 encoding.
        QCOMPARE(TestDb::adminSql(QStringLiteral("select hex(ccname) from cpan2 where ccode='5'")),
                 QString::fromLatin1(Cp949::encode(name).toHex().toUpper()));
    }

    // The receive method is stored as text: what is not a number reads as fax.
    void storedReceiveMethod_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("method");
        QTest::newRow("e-mail") << "2" << 2;
        QTest::newRow("client") << "1" << 1;
        QTest::newRow("not a number") << "x" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void storedReceiveMethod()
    {
        QFETCH(QString, stored);
        // Stores the test row's text as the receive method of a new account.
        TestDb::addAccount(*db_, 9, "0511112222", "1234", "부산", {}, stored);
        QTEST(ClientAccount::load(*db_, "0511112222").receiveMethod, "method");
    }

    void verdictsPerEntry()
    {
        // Each entry is number(password); the third repeats a number with another password, and
        // the fourth has no account.
        const QList<ClientSettings::Entry> entries =
            ClientSettings::parse("021112222(1234),0315551234(1),021112222(4321),0299999999(1)");
        const QList<StartupCheck::Result> results = StartupCheck::checkAll(*db_, entries);
        QCOMPARE(results.size(), 4);
        QCOMPARE(results.at(0).verdict, StartupCheck::Verdict::Verified);
        QCOMPARE(results.at(0).account.name, QStringLiteral("벨모라"));
        QCOMPARE(results.at(0).account.receiveMethod, 2);
        // An account with an empty password gives NoPassword.
        QCOMPARE(results.at(1).verdict, StartupCheck::Verdict::NoPassword);
        QCOMPARE(results.at(2).verdict, StartupCheck::Verdict::WrongPassword);
        // A number without an account also gives NoPassword, with account.exists false.
        QCOMPARE(results.at(3).verdict, StartupCheck::Verdict::NoPassword);
        QVERIFY(!results.at(3).account.exists);
        // No entries, no results.
        QVERIFY(StartupCheck::checkAll(*db_, {}).isEmpty());
    }
};

QTEST_MAIN(TestClientAccount)
#include "tst_clientaccount.moc"
