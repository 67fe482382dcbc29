// The accounts of all registered numbers read in one statement find, for
// every number, exactly what a lookup of that number alone finds.
#include "account/ClientAccount.h"
#include "account/StartupCheck.h"
#include "support/TestDatabase.h"
#include "db/DbConnection.h"

#include <QtTest>

class TestClientAccount : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DbConnection> db_;

    static QString describe(const ClientAccount &a)
    {
        return QStringList{a.exists ? "found" : "none", a.ccode, a.ccname, a.cofax, a.coman2, a.cemail, a.concode, a.copt}
            .join('|');
    }

private slots:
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
        QTest::newRow("as the collation matches") << QStringList{"FAX-ABC", "021112222 ", "fax-abc"};
        QTest::newRow("quote and backslash") << QStringList{"O'Brien\\", "O'Brien", "' or '1'='1"};
        QStringList twenty;
        for (int i = 0; i < 20; ++i)
            twenty << (i % 3 == 0 ? QStringLiteral("021112222") : QStringLiteral("02%1").arg(i));
        QTest::newRow("twenty") << twenty;
    }
    void sameAsOneByOne()
    {
        QFETCH(QStringList, numbers);
        const QList<ClientAccount> all = ClientAccount::loadAll(db_->accounts, numbers);
        QCOMPARE(all.size(), numbers.size());
        for (qsizetype i = 0; i < numbers.size(); ++i)
            QCOMPARE(describe(all.at(i)), describe(ClientAccount::load(db_->accounts, numbers.at(i))));
    }

    void verdictsPerEntry()
    {
        const QList<ClientSettings::Entry> entries = ClientSettings::parse("021112222(1234),0315551234(1),021112222(4321),0299999999(1)");
        const QList<StartupCheck::Result> results = StartupCheck::checkAll(db_->accounts, entries);
        QCOMPARE(results.size(), 4);
        QCOMPARE(results.at(0).verdict, StartupCheck::Verdict::Verified);
        QCOMPARE(results.at(0).account.ccname, QStringLiteral("벨모라"));
        QCOMPARE(results.at(0).account.receiveMethod(), 2);
        QCOMPARE(results.at(1).verdict, StartupCheck::Verdict::NoPassword);
        QCOMPARE(results.at(2).verdict, StartupCheck::Verdict::WrongPassword);
        QCOMPARE(results.at(3).verdict, StartupCheck::Verdict::NoPassword);
        QVERIFY(!results.at(3).account.exists);
        QVERIFY(StartupCheck::checkAll(db_->accounts, {}).isEmpty());
    }
};

QTEST_MAIN(TestClientAccount)
#include "tst_clientaccount.moc"
