// The lines of an order in Korean order on the printed sheet and in the
// workbook, as independent readers see them (poppler's pdftotext, xlrd):
// texts that the server's latin1 collation misorders, entered shuffled.
#include "db/DbConnection.h"
#include "support/KoreanOrderTexts.h"
#include "support/TempSettings.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kFax = QStringLiteral("021112222");

const QStringList &kKoreanOrder = KoreanOrderTexts::inOrder();

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(120000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int cli(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(FAXORDERS_CLI_PATH), args);
    return p.waitForFinished(120000) ? p.exitCode() : -1;
}

// The titles in the order a reader meets them: of each text line, the
// longest title it holds ("가나다라" holds "가나다" too).
QStringList titlesIn(const QStringList &textLines)
{
    QStringList found;
    for (const QString &line : textLines) {
        QString best;
        for (const QString &title : kKoreanOrder)
            if (line.contains(title) && title.size() > best.size())
                best = title;
        if (!best.isEmpty())
            found << best;
    }
    return found;
}

} // namespace

class TestCliLineOrder : public QObject {
    Q_OBJECT
private:
    // This machine has the order's fax number registered with its account's password.
    TempSettings registered_;

private slots:
    void initTestCase()
    {
        DbConnection db(TestDb::settings());
        TestDb::reset(db);
        TestDb::addAccount(db, 1, kFax, "1234");
        registered_.writeRaw(("[General]\nfax_client_no=\"" + kFax + "(1234)\"\n").toUtf8());
        TestDb::addShop(db, "00001", "서울문고");
        for (const QString &title : KoreanOrderTexts::shuffled())
            TestDb::Line().title(title).publisher("같은 출판사").addTo(db);
    }

    void sheet()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("order.pdf");
        QCOMPARE(cli({"print", "--fax", kFax, "--order", "000001", "--pdf", pdf}), 0);
        const QString text = run("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
        QCOMPARE(titlesIn(text.split('\n')), kKoreanOrder);
    }

    void workbook()
    {
        QTemporaryDir dir;
        const QString xls = dir.filePath("order.xls");
        QCOMPARE(cli({"export", "--fax", kFax, "--order", "000001", "--out", xls}), 0);
        const QString titles = run("/usr/bin/python3",
                                   {"-c",
                                    "import sys, xlrd\n"
                                    "sh = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                                    "for r in range(sh.nrows):\n"
                                    "    sys.stdout.buffer.write((str(sh.cell_value(r, 1)) + '\\n').encode('utf-8'))\n",
                                    xls});
        QCOMPARE(titlesIn(titles.split('\n')), kKoreanOrder);
    }
};

QTEST_GUILESS_MAIN(TestCliLineOrder)
#include "tst_cli_lineorder.moc"
