// faxorders-cli search as a user runs it: output, exit codes, messages.
#include "db/DbConnection.h"
#include "orders/OrderListRow.h"
#include "support/TempSettings.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QtTest>

namespace {

// lines holds standard output split into non-empty lines, header first.
struct Run {
    int exitCode = -1;
    QStringList lines;
    QString error;
};

// databaseErrors passes its own env to change the connection settings.
Run cli(const QStringList &args, const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(FAXORDERS_CLI_PATH), args);
    Run r;
    if (!p.waitForFinished(60000))
        return r;
    r.exitCode = p.exitCode();
    r.lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    r.error = QString::fromUtf8(p.readAllStandardError()).trimmed();
    return r;
}

QStringList searchArgs(const QStringList &extra)
{
    // A window from 2009-09-20 to 2009-09-25, covering all three lines from initTestCase.
    return QStringList{"search", "--from", "2009-09-20", "--to", "2009-09-25"} + extra;
}

} // namespace

class TestCliSearch : public QObject {
    Q_OBJECT
private slots:
    // 000001 (2009.09.24, with a tab in jkddname) and 000002 (2009.09.25, quantity 1500) belong to
    // 021112222. 000003 (2009.09.23) belongs to 0311234567. l is reused, so 000003 also has
    // quantity 1500.
    void initTestCase()
    {
        DbConnection db(TestDb::settings());
        TestDb::reset(db);
        TestDb::addShop(db, "00001", "서울문고", "서울 종로", "02-1", "02-2");
        TestDb::addAccount(db, 1, "021112222", "1234");
        TestDb::addAccount(db, 2, "0311234567", "1234");
        TestDb::Line l;
        l.jktel = "021112222";
        l.jpno = "000001";
        l.jdate = "2009.09.24";
        l.jkddname = "메모\t탭";
        TestDb::addLine(db, l);
        l.jpno = "000002";
        l.jdate = "2009.09.25";
        l.jqnty = "1500";
        l.jkddname = {};
        TestDb::addLine(db, l);
        l.jktel = "0311234567";
        l.jpno = "000003";
        l.jdate = "2009.09.23";
        TestDb::addLine(db, l);
    }

    void printsHeaderAndRowsNewestFirst()
    {
        Run r = cli(searchArgs({"--fax", "021112222(1234)"}));
        QCOMPARE(r.exitCode, 0);
        // One header line plus the two rows of 021112222.
        QCOMPARE(r.lines.size(), 3);
        QCOMPARE(r.lines[0].split('\t'), OrderListRow::fieldNames());
        QCOMPARE(OrderListRow::fieldNames().first(), QStringLiteral("jdate"));
        QCOMPARE(OrderListRow::fieldNames().last(), QStringLiteral("result"));
        const QStringList first = r.lines[1].split('\t');
        QCOMPARE(first.size(), 20);
        // Newest first: 000002 from 09.25 comes before 000001 from 09.24.
        QCOMPARE(first[0], QStringLiteral("2009.09.25"));
        QCOMPARE(first[7], QStringLiteral("서울문고"));
        // The quantity 1500 is printed with a thousands separator.
        QCOMPARE(first[18], QStringLiteral("1,500"));
        QCOMPARE(first[19], QStringLiteral("수신대기"));
        // A tab inside a value is escaped, so every line keeps 20 fields.
        QCOMPARE(r.lines[2].split('\t').size(), 20);
        // The tab is written as a backslash followed by t.
        QVERIFY(r.lines[2].contains("메모\\t탭"));
    }

    void severalNumbersAndRegisteredNumbers()
    {
        Run r = cli(searchArgs({"--fax", "021112222(1234)", "--fax", "0311234567(1234)"}));
        QCOMPARE(r.exitCode, 0);
        // Header plus all three lines of both numbers.
        QCOMPARE(r.lines.size(), 4);

        TempSettings settings;
        settings.writeRaw("[General]\nfax_client_no=\"0311234567(1234)\"\n");
        // With no --fax the registered number alone is searched, giving the header and 000003.
        r = cli(searchArgs({}));
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.lines.size(), 2);
        QVERIFY(r.lines[1].contains("000003"));
    }

    void refusedInput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // 2009-09-01 to 2009-09-12 spans more than the ten days the message allows.
        QTest::newRow("eleven days") << QStringList{"search",     "--from", "2009-09-01", "--to",
                                                    "2009-09-12", "--fax",  "0211"}
                                     << "검색기간은 10일을 초과할 수 없습니다.";
        // Dots instead of the YYYY-MM-DD form the message asks for.
        QTest::newRow("bad date") << QStringList{"search",     "--from", "2009.09.01", "--to",
                                                 "2009-09-02", "--fax",  "0211"}
                                  << "YYYY-MM-DD";
        // A number made of a single space counts as empty.
        QTest::newRow("empty number") << searchArgs({"--fax", "0211", "--fax", " "}) << "빈 팩스번호";
        QStringList many;
        // 21 numbers, one more than the limit of 20 the message names.
        for (int i = 0; i < 21; ++i)
            many << "--fax" << QString::number(2110000 + i);
        QTest::newRow("21 numbers") << searchArgs(many) << "20개";
        QTest::newRow("unknown option") << searchArgs({"--bogus"}) << "bogus";
        QTest::newRow("unknown command") << QStringList{"frobnicate"} << "Usage";
    }
    void refusedInput()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        // No number is registered, so only the arguments supply numbers.
        TempSettings settings; // no registered numbers
        Run r = cli(args);
        // Every refusal exits 2 and prints nothing on standard output.
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.error.contains(message), qPrintable(r.error));
        QVERIFY(r.lines.isEmpty());
    }

    void noRegisteredNumber()
    {
        TempSettings settings;
        Run r = cli(searchArgs({}));
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.error.contains("등록된 수신 팩스번호가 없습니다"));
    }

    void quoteInShopText()
    {
        // A quote and a trailing backslash in the shop filter do not break the search. It exits 0
        // and, with no matching shop, prints only the header.
        Run r = cli(searchArgs({"--fax", "021112222(1234)", "--shop", "서울'문고\\"}));
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.lines.size(), 1); // header only
    }

    void databaseErrors()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The wrong password must fail with exit 1. The server's message is passed on, but the
        // password itself never appears in it.
        env.insert("FAXORDERS_DB_PASSWORD", "not-the-password");
        Run r = cli(searchArgs({"--fax", "021112222(1234)"}), env);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.error.contains("Access denied"), qPrintable(r.error));
        QVERIFY(!r.error.contains("not-the-password"));

        env = QProcessEnvironment::systemEnvironment();
        // Port 1, where the connection is expected to fail. This also gives exit 1 with some
        // message.
        env.insert("FAXORDERS_DB_PORT", "1");
        r = cli(searchArgs({"--fax", "021112222(1234)"}), env);
        QCOMPARE(r.exitCode, 1);
        QVERIFY(!r.error.isEmpty());
    }

    void help()
    {
        Run r = cli({"search", "--help"});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.lines.join('\n').contains("--shop"));
        QCOMPARE(cli({"--help"}).exitCode, 0);
    }
};

QTEST_GUILESS_MAIN(TestCliSearch)
#include "tst_cli_search.moc"
