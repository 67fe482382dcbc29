// faxorders-cli confirm and poll.
#include "db/DbConnection.h"
#include "support/TempSettings.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// exitCode stays -1 if the CLI did not finish within 60 seconds.
struct Run {
    int exitCode = -1;
    QString out;
    QString error;
};

// Runs the CLI with the inherited environment. Output is decoded as text because these commands
// print counts and order numbers.
Run cli(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(FAXORDERS_CLI_PATH), args);
    Run r;
    if (!p.waitForFinished(60000))
        return r;
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.error = QString::fromUtf8(p.readAllStandardError()).trimmed();
    return r;
}

} // namespace

class TestCliReceipt : public QObject {
    Q_OBJECT
private:
    // This machine has 021112222 registered with its account's password.
    std::unique_ptr<TempSettings> registered_;

private slots:
    // Runs before every test, so each starts from the same database. Order 000001 has two lines
    // dated today for 021112222. Order 000002 is dated today for 0311234567. Order 000003, also
    // for 0311234567, is dated yesterday.
    void init()
    {
        DbConnection db(TestDb::settings());
        TestDb::reset(db);
        TestDb::addAccount(db, 1, "021112222", "1234");
        TestDb::addAccount(db, 2, "0311234567", "5678");
        // The old TempSettings is destroyed first, so two of them are never alive at once.
        registered_.reset();
        registered_ = std::make_unique<TempSettings>();
        registered_->writeRaw("[General]\nfax_client_no=\"021112222(1234)\"\n");
        // Dates are stored as yyyy.MM.dd. They are taken at run time because poll lists only
        // today's orders.
        const QString today = QDate::currentDate().toString("yyyy.MM.dd");
        TestDb::Line l;
        l.jdate = today;
        l.jktel = "021112222";
        l.jpno = "000001";
        TestDb::addLine(db, l);
        TestDb::addLine(db, l);
        l.jpno = "000002";
        l.jktel = "0311234567";
        TestDb::addLine(db, l);
        l.jpno = "000003";
        // Dating 000003 yesterday keeps it out of every poll.
        l.jdate = QDate::currentDate().addDays(-1).toString("yyyy.MM.dd");
        TestDb::addLine(db, l);
    }

    void confirmPrintsChangedLines()
    {
        // confirm prints how many lines it changed: here both lines of 000001.
        Run r = cli({"confirm", "--fax", "021112222", "--shop-code", "00001", "--order", "000001"});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QStringLiteral("2\n"));
        r = cli({"confirm", "--fax", "021112222", "--shop-code", "00001", "--order", "000001"});
        // Those lines are no longer waiting, so a second confirm changes none.
        QCOMPARE(r.out, QStringLiteral("0\n"));
        r = cli({"confirm", "--fax", "021112222", "--order", "000001"});
        // Leaving out --shop-code is refused input, exit 2.
        QCOMPARE(r.exitCode, 2);
    }

    // One confirmation takes in every waiting line of an order, whichever of
    // its shop codes is named.
    void confirmTakesInEveryShopGroup()
    {
        DbConnection db(TestDb::settings());
        const QString today = QDate::currentDate().toString("yyyy.MM.dd");
        TestDb::Line().order("000010").on(today).shop("00001").quantity("10").addTo(db);
        TestDb::Line().order("000010").on(today).shop("A0002").quantity("20").addTo(db);
        // This line is in state 5 rather than waiting, so no confirmation may touch it.
        TestDb::Line().order("000010").on(today).shop("A0002").quantity("5").state("5").addTo(db); // not waiting: stays
        Run r = cli({"confirm", "--fax", "021112222", "--shop-code", "A0002", "--order", "000010"});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QStringLiteral("2\n"));
        // jend of each line, in jno order. The two waiting lines became 4 and the state-5 line
        // stayed 5, though only A0002 was named.
        QCOMPARE(TestDb::adminSql("select group_concat(jend order by jno) from jufax where jpno='000010'"),
                 QStringLiteral("4,4,5"));
        // Naming the other shop code finds nothing left to confirm and prints 0.
        r = cli({"confirm", "--fax", "021112222", "--shop-code", "00001", "--order", "000010"});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QStringLiteral("0\n"));
        r = cli({"poll", "--fax", "021112222"});
        // A confirmed order no longer appears in poll.
        QVERIFY(!r.out.contains("000010"));
    }

    // An order that does not exist, or a shop code that is none of the
    // order's: failed (exit 1), as a batch says, and nothing changed.
    void confirmOfNoSuchOrderOrShopFails_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("shop");
        QTest::addColumn<QString>("named");
        QTest::newRow("no such order") << "999999"
                                       << "00001"
                                       << "999999";
        QTest::newRow("another shop's code") << "000001"
                                             << "00002"
                                             << "00002";
        // The column's collation would take these for the order's code.
        QTest::newRow("code in another case") << "000011"
                                              << "a0001"
                                              << "a0001";
        QTest::newRow("a prefix of the code") << "000011"
                                              << "A000"
                                              << "A000";
    }
    void confirmOfNoSuchOrderOrShopFails()
    {
        QFETCH(QString, order);
        QFETCH(QString, shop);
        QFETCH(QString, named);
        DbConnection db(TestDb::settings());
        // Each row tests against order 000011 with shop code A0001. It is added per test because
        // init resets the database.
        TestDb::Line().order("000011").shop("A0001").addTo(db);
        // A snapshot of every line's jend, to show the failed confirm changed nothing.
        const QString before = TestDb::adminSql("select group_concat(jend order by jno) from jufax");
        const Run r = cli({"confirm", "--fax", "021112222", "--shop-code", shop, "--order", order});
        // Exit 1, not 2: the input is well formed but names nothing that can be confirmed.
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QString());
        QVERIFY2(r.error.contains(named), qPrintable(r.error));
        QCOMPARE(TestDb::adminSql("select group_concat(jend order by jno) from jufax"), before);
    }

    void printAndExportWriteFiles()
    {
        QTemporaryDir dir;
        Run r = cli({"print", "--fax", "021112222", "--order", "000001", "--pdf", dir.path() + "/o.pdf"});
        QCOMPARE(r.exitCode, 0);
        // A real PDF, larger than 1000 bytes.
        QVERIFY(QFile(dir.path() + "/o.pdf").size() > 1000);
        r = cli({"print", "--fax", "021112222", "--order", "999999", "--pdf", dir.path() + "/none.pdf"});
        QCOMPARE(r.exitCode, 2);
        r = cli({"export", "--fax", "021112222", "--order", "000001", "--out", dir.path() + "/o.xls"});
        QCOMPARE(r.exitCode, 0);
        QFile xls(dir.path() + "/o.xls");
        QVERIFY(xls.open(QIODevice::ReadOnly));
        // Only the first eight bytes of the workbook are checked.
        QCOMPARE(xls.read(8), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
        // Nothing confirmed by either.
        QCOMPARE(TestDb::adminSql("select count(*) from jufax where jend='6'"), QStringLiteral("4"));
    }

    void pollListsTodaysWaitingOrders()
    {
        // Each number carries its password in parentheses. Today's 000001 and 000002 are listed;
        // 000003 from yesterday is not.
        Run r = cli({"poll", "--fax", "021112222(1234)", "--fax", "0311234567(5678)"});
        QCOMPARE(r.exitCode, 0);
        QStringList orders = r.out.split('\n', Qt::SkipEmptyParts);
        // Sorted because the two numbers' orders may come back in either order.
        orders.sort();
        QCOMPARE(orders, (QStringList{"000001", "000002"}));
        TempSettings settings;
        settings.writeRaw("[General]\nfax_client_no=\"0311234567(5678)\"\n");
        // With no --fax, poll uses the registered number from settings.
        r = cli({"poll"});
        QCOMPARE(r.out, QStringLiteral("000002\n"));
        // Once 000002 is confirmed nothing waits, and an empty result still exits 0.
        cli({"confirm", "--fax", "0311234567", "--shop-code", "00001", "--order", "000002"});
        r = cli({"poll"});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QString());
    }
};

QTEST_GUILESS_MAIN(TestCliReceipt)
#include "tst_cli_receipt.moc"
