// Several orders in one PDF: each starts on a new page with its own header
// and footer, as its sheet is printed alone; read back with poppler.
#include "batch/BatchOutput.h"
#include "output/OrderSheet.h"
#include "report/Fonts.h"
#include "report/ReportPainter.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

OrderListRow order(const QString &shop, const QString &date)
{
    OrderListRow o;
    o.shopName = shop;
    o.recipientName = "벨모라";
    o.faxNumber = "021112222";
    o.date = date;
    o.quantity = "9";
    return o;
}

QList<OrderSheet::Line> lines(int n, const QString &prefix)
{
    QList<OrderSheet::Line> out;
    for (int i = 1; i <= n; ++i)
        out.append({QStringLiteral("97889%1").arg(i, 8, 10, QLatin1Char('0')), prefix + QString::number(i), "3",
                    "문학동네", "12000", ""});
    return out;
}

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestBatchSheet : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutes(); }

    void eachOrderStartsOnANewPage()
    {
        const QList<ReportLayout> sheets{
            OrderSheet::layout(order("가람서점", "2026.12.01"), lines(3, "가람책")),
            OrderSheet::layout(order("나래문고", "2026.12.02"), lines(70, "나래책")), // more than one page
            OrderSheet::layout(order("다솜서림", "2026.12.03"), lines(1, "다솜책")),
        };
        QCOMPARE(sheets.at(0).pages.size(), 1);
        QVERIFY(sheets.at(1).pages.size() >= 2);
        QCOMPARE(sheets.at(2).pages.size(), 1);
        const ReportLayout all = BatchOutput::joined(sheets);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("batch.pdf");
        ReportPainter::writePdf(all, pdf);

        const int nB = int(sheets.at(1).pages.size());
        const int pages = 2 + nB;
        QVERIFY(run("pdfinfo", {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))));
        // Which order each PDF page belongs to, and whether it opens that order.
        struct Expect {
            QString shop;
            QString date;
            bool first;
            QString firstLine;
        };
        QList<Expect> expected{{"가람서점", "2026.12.01", true, "가람책1"}};
        for (int i = 0; i < nB; ++i)
            expected.append({"나래문고", "2026.12.02", i == 0, i == 0 ? "나래책1" : QString()});
        expected.append({"다솜서림", "2026.12.03", true, "다솜책1"});
        const QStringList shops{"가람서점", "나래문고", "다솜서림"};
        for (int page = 1; page <= pages; ++page) {
            const Expect &e = expected.at(page - 1);
            const QString text = run("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), "-enc",
                                                   "UTF-8", "-raw", pdf, "-"});
            // The footer (with the shop's title) on every page of its order, no other order's.
            QVERIFY2(text.count(e.shop + " [주문서]") == (e.first ? 2 : 1), qPrintable(QString("page %1").arg(page)));
            for (const QString &other : shops)
                if (other != e.shop)
                    QVERIFY2(!text.contains(other), qPrintable(QString("page %1 holds %2").arg(page).arg(other)));
            // The order's header (its date) only where the order starts, with its first line.
            QCOMPARE(text.contains(e.date), e.first);
            if (e.first)
                QVERIFY(text.contains(e.firstLine + "\n") || text.contains(e.firstLine + " "));
        }
    }
};

QTEST_MAIN(TestBatchSheet)
#include "tst_batchsheet.moc"
