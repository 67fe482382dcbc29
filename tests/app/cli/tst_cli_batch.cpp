// faxorders-cli confirm, print and export on several orders at once: one
// line per order, exit 0 when all succeeded, 1 when any failed, 2 for refused input.
#include "db/DbConnection.h"
#include "support/TempSettings.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The two fax numbers of the fixture. Init gives kA account 1 with password 1234 and kB account 2
// with password 5678, and registers both on this machine with those same passwords.
const QString kA = QStringLiteral("021112222");
const QString kB = QStringLiteral("0311234567");

// Result of one run. exitCode stays -1 when the program has not finished within 60 s, lines holds
// standard output split on newlines, and error holds the trimmed standard error.
struct Run {
    int exitCode = -1;
    QStringList lines;
    QString error;
};

// Starts the built program named by FAXORDERS_CLI_PATH. An empty exportFolder leaves the inherited
// environment untouched; any other value sets FAXORDERS_EXPORT_FOLDER for this run only.
Run cli(const QStringList &args, const QString &exportFolder = {})
{
    QProcess p;
    if (!exportFolder.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("FAXORDERS_EXPORT_FOLDER", exportFolder);
        p.setProcessEnvironment(env);
    }
    p.start(QStringLiteral(FAXORDERS_CLI_PATH), args);
    Run r;
    // On a timeout the default Run is returned. Its exitCode of -1 matches none of the statuses 0,
    // 1 or 2, so the caller's comparison fails instead of hanging.
    if (!p.waitForFinished(60000))
        return r;
    r.exitCode = p.exitCode();
    // SkipEmptyParts drops the empty piece after the final newline, so a run that prints nothing
    // yields an empty list, which the refusal and nothing-waits checks rely on.
    r.lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    r.error = QString::fromUtf8(p.readAllStandardError()).trimmed();
    return r;
}

// Runs a helper tool such as pdfinfo or pdftotext and returns only its standard output. The exit
// status is not looked at, so a tool that prints nothing makes the callers' contains() checks
// fail.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// "order fax outcome" of each line (the detail left out).
QStringList outcomes(const Run &r)
{
    // Keeps the first three tab-separated fields and joins them with spaces, so
    // "000001\t021112222\tchanged\t2" becomes "000001 021112222 changed".
    QStringList out;
    for (const QString &line : r.lines)
        out << line.section('\t', 0, 2).replace('\t', ' ');
    return out;
}

// Dates in the dotted form the fixture's lines are stored with. offset counts days from today, so
// today(-1) is yesterday.
QString today(int offset = 0)
{
    return QDate::currentDate().addDays(offset).toString("yyyy.MM.dd");
}
// The form --from and --to take, with the same offset rule, so isoDay(-3) is three days back.
QString isoDay(int offset = 0)
{
    return QDate::currentDate().addDays(offset).toString("yyyy-MM-dd");
}

} // namespace

class TestCliBatch : public QObject {
    Q_OBJECT
private:
    // This machine has both numbers registered with their accounts' passwords.
    std::unique_ptr<TempSettings> registered_;

private slots:
    // Each test starts from a reset database and a fresh registration, so what one test confirms
    // never reaches the next.
    void init()
    {
        DbConnection db(TestDb::settings());
        TestDb::reset(db);
        TestDb::addAccount(db, 1, kA, "1234");
        TestDb::addAccount(db, 2, kB, "5678");
        // The previous settings object is destroyed before the new one is built, so two never
        // exist at once.
        registered_.reset();
        registered_ = std::make_unique<TempSettings>();
        // Registration format: number(password) entries separated by commas, here both with their
        // accounts' right passwords.
        registered_->writeRaw(("[General]\nfax_client_no=\"" + kA + "(1234)," + kB + "(5678)\"\n").toUtf8());
        TestDb::addShop(db, "00001", "가람서점");
        TestDb::addShop(db, "00002", "나래문고");
        // Order 000001 has two lines on kA, so confirming it changes 2 lines. With 000002, 000003
        // and 000005 that makes five waiting lines (jend '6'), the count the refusal checks
        // expect.
        TestDb::Line().order("000001").fax(kA).on(today()).at("09:00").addTo(db);
        TestDb::Line().order("000001").fax(kA).on(today()).at("09:00").title("둘째 책").addTo(db);
        // Yesterday's order, under shop 00002. A run finds it only when --from reaches back at
        // least a day.
        TestDb::Line().order("000002").fax(kA).shop("00002").on(today(-1)).at("10:00").addTo(db);
        TestDb::Line().order("000003").fax(kB).on(today()).at("11:00").addTo(db);
        // State "4" is done: a later confirmation reports already-done, and the line never counts
        // as waiting.
        TestDb::Line().order("000004").fax(kB).on(today()).state("4").addTo(db); // done
        // Twenty days old, outside every range used here, so it is the one line still waiting at
        // the end of confirmEveryWaitingOrder.
        TestDb::Line().order("000005").fax(kA).on(today(-20)).addTo(db);         // outside the dates
    }

    // Each row gives the arguments and a text the refusal message must contain, mostly the option
    // at fault.
    void refusedInput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("named");
        // Two named orders, appended to the rows that need a batch in order to be refused.
        const QStringList two{"--order", "000001", "--order", "000002"};
        // Two orders but only one shop code: the codes must pair with the orders one to one.
        QTest::newRow("shop codes unpaired")
            << QStringList{"confirm", "--fax", kA, "--shop-code", "00001"} + two << "--shop-code";
        // Three numbers for two orders: the number count must match the order count as well.
        QTest::newRow("three faxes for two orders")
            << QStringList{"print", "--pdf", "/tmp/x.pdf", "--fax", kA, "--fax", kA, "--fax", kB} + two << "--fax";
        QTest::newRow("waiting with an order")
            << QStringList{"export", "--waiting", "--fax", kA, "--order", "000001"} << "--order";
        // --from is refused on a batch of named orders; only --waiting takes dates.
        QTest::newRow("dates without waiting")
            << QStringList{"print", "--fax", kA, "--from", isoDay(), "--pdf", "/tmp/x.pdf"} + two << "--from";
        QTest::newRow("dates on one order")
            << QStringList{"export", "--fax", kA, "--order", "000001", "--to", isoDay()} << "--to";
        QTest::newRow("date not a date") << QStringList{"confirm", "--waiting", "--fax", kA, "--from", "12/01/2026"}
                                         << "--from";
        // From 11 days ago to today is longer than the 10 days the message names.
        QTest::newRow("eleven days") << QStringList{"confirm", "--waiting", "--fax", kA,
                                                    "--from",  isoDay(-11), "--to",  isoDay()}
                                     << "10일";
        // A single --out file cannot hold the workbooks of two orders.
        QTest::newRow("one file for many")
            << QStringList{"export", "--fax", kA, "--out", "/tmp/x.xls"} + two << "--out";
        QTest::newRow("print without a file") << QStringList{"print", "--waiting", "--fax", kA} << "--pdf";
        // Its lines of outcomes go to standard output: the PDF cannot.
        QTest::newRow("many to standard output")
            << QStringList{"print", "--waiting", "--fax", kA, "--pdf", "-"} << "--pdf -";
        // The password rule: nothing is looked at, let alone confirmed.
        QTest::newRow("wrong password") << QStringList{"confirm", "--waiting", "--fax", kA + "(0000)"} << kA + "(****)";
        // One malformed number refuses the whole batch, even though the other pairs are well
        // formed.
        QTest::newRow("bad fax among many")
            << QStringList{"confirm", "--fax", kA, "--fax", "02x", "--shop-code", "1", "--shop-code", "2"} + two
            << "02x";
        // The emoji is named by its code point in the message.
        QTest::newRow("order with emoji") << QStringList{"print", "--fax",      kA,
                                                         "--pdf", "/tmp/x.pdf", "--order",
                                                         "1",     "--order",    QString::fromUtf16(u"2😀")}
                                          << "U+1F600";
        // Two numbers for one order. Elsewhere a single --fax serves several orders, but the
        // number count must otherwise match the order count.
        QTest::newRow("second fax for one order")
            << QStringList{"confirm", "--fax", kA, "--fax", kB, "--shop-code", "00001", "--order", "000001"} << "--fax";
    }
    void refusedInput()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, named);
        const Run r = cli(args);
        // A refusal exits 2 and prints no outcome line at all.
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.error.contains(named), qPrintable(r.error));
        QVERIFY(r.lines.isEmpty());
        // Still the five waiting lines of init, so no order was confirmed before the refusal.
        QCOMPARE(TestDb::adminSql("select count(*) from jufax where jend='6'"), QStringLiteral("5"));
    }

    void confirmSeveralWithOneMissing()
    {
        // The four --fax, --shop-code and --order values pair by position: 000001 goes with kA and
        // 00001, 000002 with kA and 00002, 999999 with kB and 00001, and 000004 with kB and 00001.
        Run r =
            cli({"confirm", "--fax",       kA,       "--fax",       kA,       "--fax",       kB,       "--fax",
                 kB,        "--shop-code", "00001",  "--shop-code", "00002",  "--shop-code", "00001",  "--shop-code",
                 "00001",   "--order",     "000001", "--order",     "000002", "--order",     "999999", "--order",
                 "000004"});
        // Exit 1 because one order failed; an order that is already done is no failure.
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(outcomes(r), QStringList({"000001 " + kA + " changed", "000002 " + kA + " changed",
                                           "999999 " + kB + " failed", "000004 " + kB + " already-done"}));
        // The fourth field of a changed order counts its lines: 000001 has two.
        QCOMPARE(r.lines.at(0).section('\t', 3), QStringLiteral("2"));
        // A failed order's detail names the order that was not found.
        QVERIFY(r.lines.at(2).section('\t', 3).contains("999999"));
        // Again: nothing changes twice, and all of it succeeds.
        r = cli({"confirm", "--fax", kA, "--shop-code", "00001", "--shop-code", "00002", "--order", "000001", "--order",
                 "000002"});
        // Exit 0: both orders are already done, and that counts as success.
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(outcomes(r), QStringList({"000001 " + kA + " already-done", "000002 " + kA + " already-done"}));
        // Two lines left waiting: 000003 and 000005.
        QCOMPARE(TestDb::adminSql("select count(*) from jufax where jend='6'"), QStringLiteral("2"));
    }

    void confirmEveryWaitingOrder()
    {
        // The registered numbers without --fax; today only by default.
        TempSettings settings;
        settings.writeRaw(("[General]\nfax_client_no=\"" + kA + "(1234)," + kB + "(5678)\"\n").toUtf8());
        Run r = cli({"confirm", "--waiting"});
        QCOMPARE(r.exitCode, 0);
        // Newest first: 000003 at 11:00 comes before 000001 at 09:00. 000002 (yesterday) and
        // 000005 lie outside today.
        QCOMPARE(outcomes(r), QStringList({"000003 " + kB + " changed", "000001 " + kA + " changed"}));
        // Reaching back three days adds 000002 on kA; 000005, twenty days back, stays out.
        r = cli({"confirm", "--waiting", "--fax", kA, "--from", isoDay(-3), "--to", isoDay()});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(outcomes(r), QStringList({"000002 " + kA + " changed"}));
        // Nothing waits any more: no line, success.
        r = cli({"confirm", "--waiting", "--fax", kA, "--from", isoDay(-3)});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.lines.isEmpty());
        QCOMPARE(TestDb::adminSql("select count(*) from jufax where jend='6'"), QStringLiteral("1")); // 000005
    }

    // A --waiting batch looks only at numbers whose password is their
    // account's: the others are named (password masked), and the exit says so.
    void waitingBatchSkipsANumberWithAWrongPassword()
    {
        // kA is now registered with a wrong password; kB keeps its right one.
        registered_->writeRaw(("[General]\nfax_client_no=\"" + kA + "(0000)," + kB + "(5678)\"\n").toUtf8());
        const Run r = cli({"confirm", "--waiting"});
        // Exit 2 even though kB's order was confirmed: a skipped number alone sets that status.
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(outcomes(r), QStringList({"000003 " + kB + " changed"}));
        QVERIFY2(r.error.contains(kA + "(****)") && !r.error.contains("(0000)"), qPrintable(r.error));
        // kA's four waiting lines (two of 000001, plus 000002 and 000005) are untouched.
        QCOMPARE(TestDb::adminSql("select count(*) from jufax where jend='6' and jktel='" + kA + "'"),
                 QStringLiteral("4"));
    }

    // An order of two shop groups (10 books for one shop, 20 for another):
    // a batch takes in every line of it, whichever shop code it names, and
    // never reports an order done while a line of it waits, nor failed when done.
    void twoGroupOrderIsConfirmedWhole()
    {
        DbConnection db(TestDb::settings());
        // Three lines of order 000010: 10 books for shop 00001, then 12 and 8 (20 in all) for shop
        // 00002.
        TestDb::Line().order("000010").fax(kA).on(today()).shop("00001").quantity("10").addTo(db);
        TestDb::Line().order("000010").fax(kA).on(today()).shop("00002").quantity("12").addTo(db);
        TestDb::Line().order("000010").fax(kA).on(today()).shop("00002").quantity("8").addTo(db);
        auto waitingLines = [] {
            return TestDb::adminSql("select count(*) from jufax where jpno='000010' and jend='6'");
        };
        // poll prints one waiting order per line. QStringList::contains matches a whole line, so
        // "000010" must stand alone on it.
        Run r = cli({"poll", "--fax", kA});
        QVERIFY(r.lines.contains("000010"));

        // The waiting batch: one line for the order, all three lines changed.
        r = cli({"confirm", "--waiting", "--fax", kA});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(outcomes(r), QStringList({"000010 " + kA + " changed", "000001 " + kA + " changed"}));
        // The detail 3 counts every line of the order, both shop groups together.
        QCOMPARE(r.lines.at(0).section('\t', 3), QStringLiteral("3"));
        QCOMPARE(waitingLines(), QStringLiteral("0"));
        r = cli({"poll", "--fax", kA});
        QVERIFY(!r.lines.contains("000010"));

        // Done: a batch naming both its codes finds it done twice, exit 0.
        r = cli({"confirm", "--fax", kA, "--shop-code", "00001", "--shop-code", "00002", "--order", "000010", "--order",
                 "000010"});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(outcomes(r), QStringList({"000010 " + kA + " already-done", "000010 " + kA + " already-done"}));
        // An already-done order's detail is the fixed success word, not a count of lines.
        QCOMPARE(r.lines.at(0).section('\t', 3), QStringLiteral("성공"));

        // Waiting again: the first names the second group and changes every
        // line; the other finds nothing left. A code that is not the order's
        // fails and changes nothing.
        TestDb::adminSql("update jufax set jend='6' where jpno='000010'");
        // 00003 is not one of the order's codes, so that pair fails and changes nothing. 00002
        // then changes all three lines, and 00001 finds the order done.
        r = cli({"confirm", "--fax", kA, "--shop-code", "00003", "--shop-code", "00002", "--shop-code", "00001",
                 "--order", "000010", "--order", "000010", "--order", "000010"});
        // Exit 1 from the one failure, even though the order ended up confirmed.
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(outcomes(r), QStringList({"000010 " + kA + " failed", "000010 " + kA + " changed",
                                           "000010 " + kA + " already-done"}));
        QVERIFY2(r.lines.at(0).section('\t', 3).contains("00003"), qPrintable(r.lines.at(0)));
        QCOMPARE(r.lines.at(1).section('\t', 3), QStringLiteral("3"));
        QCOMPARE(waitingLines(), QStringLiteral("0"));
    }

    void printOnePdfWithAMissingOrder()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("batch.pdf");
        // One PDF for the whole batch. The three numbers pair with the three orders, so the
        // missing 999999 goes with kA.
        Run r = cli({"print", "--pdf", pdf, "--fax", kA, "--fax", kB, "--fax", kA, "--order", "000001", "--order",
                     "000003", "--order", "999999"});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(outcomes(r),
                 QStringList({"000001 " + kA + " done", "000003 " + kB + " done", "999999 " + kA + " failed"}));
        // A printed order's detail is the PDF's path.
        QCOMPARE(r.lines.at(0).section('\t', 3), pdf);
        // Two pages, one per order found; the missing order adds none.
        QVERIFY(run("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+2\\n")));
        // Page 1 holds order 000001, whose second line has this title; page 2 holds 000003, which
        // lacks it.
        QVERIFY(run("pdftotext", {"-f", "1", "-l", "1", "-enc", "UTF-8", pdf, "-"}).contains("둘째 책"));
        QVERIFY(!run("pdftotext", {"-f", "2", "-l", "2", "-enc", "UTF-8", pdf, "-"}).contains("둘째 책"));

        // Every waiting order of the numbers and dates, newest first.
        r = cli({"print", "--waiting", "--fax", kA, "--fax", kB, "--from", isoDay(-1), "--pdf", pdf});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(outcomes(r),
                 QStringList({"000003 " + kB + " done", "000001 " + kA + " done", "000002 " + kA + " done"}));
        QVERIFY(run("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+3\\n")));

        // A target that cannot be written: every order failed, nothing confirmed.
        QFile plain(dir.filePath("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        r = cli({"print", "--fax", kA, "--order", "000001", "--order", "000002", "--pdf", dir.filePath("plain/x.pdf")});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(outcomes(r), QStringList({"000001 " + kA + " failed", "000002 " + kA + " failed"}));
        QVERIFY(!r.lines.at(0).section('\t', 3).isEmpty());
        // Still five waiting lines: printing, failed or not, leaves every line's state as it was.
        QCOMPARE(TestDb::adminSql("select count(*) from jufax where jend='6'"), QStringLiteral("5"));
    }

    // An order of two shop groups prints one section per group; every page
    // names its order and counts its pages within that order.
    void printEveryGroupWithThePagesOfItsOrder()
    {
        DbConnection db(TestDb::settings());
        // 45 more lines of order 000001 under shop 00002, a group long enough for two pages.
        for (int i = 1; i <= 45; ++i) // a second group, over two pages
            TestDb::Line()
                .order("000001")
                .fax(kA)
                .shop("00002")
                .on(today())
                .at("09:00")
                .title(QStringLiteral("나래 책 %1").arg(i))
                .addTo(db);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("sheets.pdf");
        // Three pages: one for the shop 00001 group of init's two lines, and two for the new
        // group.
        Run r = cli({"print", "--fax", kA, "--order", "000001", "--pdf", pdf});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(run("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+3\\n")));

        // Adding order 000003 adds one page after the three of 000001.
        r = cli({"print", "--pdf", pdf, "--fax", kA, "--fax", kB, "--order", "000001", "--order", "000003"});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(run("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+4\\n")));
        struct Expect {
            QString title, mark, page;
        };
        // Page counts restart with each order, so 000003 on the fourth page is "page 1 / 1". The
        // shop name heads every page of its group.
        const QList<Expect> expected{{"가람서점 [주문서]", "주문번호 000001", "page 1 / 3"},
                                     {"나래문고 [주문서]", "주문번호 000001", "page 2 / 3"},
                                     {"나래문고 [주문서]", "주문번호 000001", "page 3 / 3"},
                                     {"가람서점 [주문서]", "주문번호 000003", "page 1 / 1"}};
        for (int page = 1; page <= 4; ++page) {
            const Expect &e = expected.at(page - 1);
            const QString text = run("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), "-enc",
                                                   "UTF-8", "-raw", pdf, "-"});
            for (const QString &want : {e.title, e.mark, e.page})
                QVERIFY2(text.contains(want), qPrintable(QString("page %1: %2 not in %3").arg(page).arg(want, text)));
            // A group's header (its total) where the group starts.
            QCOMPARE(text.contains("총수량"), page != 3);
        }
        // The second group's header gives its total, 45.
        QVERIFY(run("pdftotext", {"-f", "2", "-l", "2", "-enc", "UTF-8", "-raw", pdf, "-"}).contains("총수량 : 45"));
    }

    void exportOneWorkbookPerOrder()
    {
        QTemporaryDir dir;
        // A folder in the place of one target: that order fails, the others are written.
        QVERIFY(QDir(dir.path()).mkdir(kB + ".xls"));
        // kB has one order in this batch and kA has two, so kB's target is number.xls and kA's are
        // number_order.xls.
        Run r = cli({"export", "--waiting", "--fax", kA, "--fax", kB, "--from", isoDay(-1)}, dir.path());
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(outcomes(r),
                 QStringList({"000003 " + kB + " failed", "000001 " + kA + " done", "000002 " + kA + " done"}));
        // A written order's detail is its file's full path.
        QCOMPARE(r.lines.at(1).section('\t', 3), QDir(dir.path()).filePath(kA + "_000001.xls"));
        // QDir::Files leaves out the blocking folder, so exactly kA's two workbooks are listed, in
        // name order.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
                 QStringList({kA + "_000001.xls", kA + "_000002.xls"}));
        for (const QString &name : {kA + "_000001.xls", kA + "_000002.xls"}) {
            QFile xls(QDir(dir.path()).filePath(name));
            QVERIFY(xls.open(QIODevice::ReadOnly));
            // Each workbook begins with the same fixed eight bytes.
            QCOMPARE(xls.read(8), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
        }
        // Two orders on two numbers: each keeps the one-order name.
        QVERIFY(QDir(dir.filePath(kB + ".xls")).removeRecursively());
        // With one order per number, both targets take the plain number.xls name.
        r = cli({"export", "--fax", kA, "--fax", kB, "--order", "000001", "--order", "000003"}, dir.path());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(outcomes(r), QStringList({"000001 " + kA + " done", "000003 " + kB + " done"}));
        QVERIFY(QFile::exists(QDir(dir.path()).filePath(kA + ".xls")));
        QVERIFY(QFile::exists(QDir(dir.path()).filePath(kB + ".xls")));
    }
};

// Runs the test object without a GUI application.
QTEST_GUILESS_MAIN(TestCliBatch)
#include "tst_cli_batch.moc"
