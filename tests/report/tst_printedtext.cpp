// The printed sheet's text as a PDF reader sees it (poppler's pdftotext and
// pdffonts): the widest values each whole inside their field, with the fonts
// actually installed, and a text layer that reads as the page does.
#include "output/OrderSheet.h"
#include "report/FittedText.h"
#include "report/Fonts.h"
#include "report/ReportPainter.h"

#include <QBuffer>
#include <QPdfWriter>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Word {
    QString text;
    QRectF box; // points
};

// Words per page from `pdftotext -bbox`.
QList<QList<Word>> wordsOf(const QString &pdf)
{
    QProcess p;
    p.start("pdftotext", {"-bbox", "-enc", "UTF-8", pdf, "-"});
    if (!p.waitForFinished(120000))
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression token(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>");
    QList<QList<Word>> pages;
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith("<page")) {
            pages.append(QList<Word>());
            continue;
        }
        QString text = m.captured(5);
        text.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
        pages.last().append({text, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                          QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return pages;
}

QRectF points(const QRectF &mm)
{
    const double k = 72.0 / 25.4;
    return QRectF(mm.left() * k, mm.top() * k, mm.width() * k, mm.height() * k);
}

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(120000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

OrderListRow widestOrder()
{
    OrderListRow o;
    o.shopName = "똠방각하 서점";
    o.recipientName = "벨모라";
    o.faxNumber = "0505-1234-5678";
    o.date = "2009.09.25";
    o.shopTel = "0505-1234-5678";
    o.shopFax = "0505-1234-5679";
    o.shopAddress = "서울특별시 종로구 세종대로 1";
    o.message = "오후 배송 부탁";
    o.quantity = "9,999,999";
    return o;
}

} // namespace

class TestPrintedText : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;

private slots:
    void initTestCase() { installFontSubstitutes(); }

    // 9,999 lines of the widest values: every value lies whole inside its
    // field, on every page, as the PDF reader measures the drawn text.
    void widestValuesFitTheirFields()
    {
        QList<OrderSheet::Line> lines;
        const QString title45 = QString(22, QChar(u'똠')) + "W"; // 45 bytes: 12 pt
        const QString titleLong = QString(44, QChar(u'똠'));     // 88 bytes: 9 pt
        for (int i = 1; i <= 9999; ++i)
            lines.append({"9788912345678", i % 2 ? title45 : titleLong, "99999", "좋은책신사고출판", "9999999",
                          i % 3 ? "**급함" : "반품불가요청"});
        OrderListRow order = widestOrder();
        // Header texts longer than the page is wide stay on the page.
        order.recipientName = QString(60, QChar(u'벨'));
        order.message = QString(60, QChar(u'메'));
        order.shopName = QString(30, QChar(u'똠'));
        order.shopAddress = "서울특별시 종로구 세종대로 " + QString(80, QChar(u'길'));
        const ReportLayout layout = OrderSheet::layout(order, lines);
        const QString pdf = dir_.path() + "/widest.pdf";
        ReportPainter::writePdf(layout, pdf);
        const QList<QList<Word>> pages = wordsOf(pdf);
        QCOMPARE(pages.size(), layout.pages.size());

        const QStringList checked{"number",  "jisbn", "jdname",      "jqnty",       "jcname",    "jsucost", "jbigo",
                                  "total",   "date",  "tel",         "fax",         "address",   "notice",  "recipient",
                                  "message", "title", "footerTitle", "orderNumber", "pageNumber"};
        int seen = 0;
        bool sawNumber9999 = false;
        for (int page = 0; page < layout.pages.size(); ++page) {
            for (const ReportItem &item : layout.pages[page].items) {
                if (item.kind != ReportItem::Kind::Text || !checked.contains(item.name) || item.text.isEmpty())
                    continue;
                const QRectF field = points(item.mm);
                // The item's words: on its line, starting inside the field's reach.
                QStringList found;
                QRectF drawn;
                for (const Word &w : pages[page]) {
                    const double middle = w.box.center().y();
                    if (middle < field.top() - 1 || middle > field.top() + field.height() + 3)
                        continue;
                    if (w.box.center().x() < field.left() - 30 || w.box.center().x() > field.right() + 30)
                        continue;
                    if (!item.text.split(' ', Qt::SkipEmptyParts).contains(w.text))
                        continue;
                    found << w.text;
                    drawn = drawn.isNull() ? w.box : drawn.united(w.box);
                }
                const QString where = QStringLiteral("page %1 %2 \"%3\"").arg(page).arg(item.name, item.text);
                QVERIFY2(found.join(' ') == item.text.simplified(), qPrintable(where + " read as " + found.join(' ')));
                QVERIFY2(drawn.left() >= field.left() - 0.5 && drawn.right() <= field.right() + 0.5,
                         qPrintable(QStringLiteral("%1: drawn %2-%3 pt, field %4-%5 pt")
                                        .arg(where)
                                        .arg(drawn.left())
                                        .arg(drawn.right())
                                        .arg(field.left())
                                        .arg(field.right())));
                ++seen;
                sawNumber9999 |= item.name == "number" && item.text == "9999";
            }
        }
        QVERIFY(sawNumber9999);
        QVERIFY(seen > 9999 * 7);
    }

    // The order number and the page mark, measured with the fonts installed:
    // drawn at their own width, not narrowed, up to 99 pages; the widest
    // footer title a shop name of 30 bytes gives ends left of the page mark,
    // the notice left of the order number.
    void pageMarksFitBesideTheFooter()
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter device(&buffer);
        device.setResolution(300);
        auto fitted = [&](const ReportItem &item) {
            QFont font(item.font.family);
            font.setPointSizeF(item.font.points);
            font.setBold(item.font.bold);
            const double k = 300 / 25.4;
            const QRectF field(item.mm.left() * k, item.mm.top() * k, item.mm.width() * k, item.mm.height() * k);
            const FittedText t = FittedText::fit(item.text, font, field, item.wrap, &device);
            return std::pair{t, t.box(field, item.alignment)};
        };
        OrderListRow order = widestOrder();
        order.orderNumber = "999999";
        order.shopName = QString(15, QChar(u'똠')); // 30 bytes, the column's width
        QList<OrderSheet::Line> lines;
        for (int i = 0; i < 4040; ++i) // 99 pages
            lines.append(OrderSheet::Line{"1", "책", {}, {}, {}, {}});
        const ReportLayout layout = OrderSheet::layout(order, lines);
        QCOMPARE(layout.pages.size(), 99);
        const int last = 98;
        const auto [number, numberBox] = fitted(layout.itemsNamed(last, "orderNumber").first());
        const auto [page, pageBox] = fitted(layout.itemsNamed(last, "pageNumber").first());
        const auto [title, titleBox] = fitted(layout.itemsNamed(last, "footerTitle").first());
        const auto [notice, noticeBox] = fitted(layout.itemsNamed(last, "notice").first());
        QCOMPARE(layout.itemsNamed(last, "pageNumber").first().text, QStringLiteral("page 99 / 99"));
        QCOMPARE(number.scaleX, 1.0);
        QCOMPARE(page.scaleX, 1.0);
        QCOMPARE(title.scaleX, 1.0);
        QVERIFY2(titleBox.right() < pageBox.left(),
                 qPrintable(QString("%1 %2").arg(titleBox.right()).arg(pageBox.left())));
        QVERIFY2(noticeBox.right() < numberBox.left(),
                 qPrintable(QString("%1 %2").arg(noticeBox.right()).arg(numberBox.left())));
    }

    // Blanks read back as blanks, every character as itself, from subset fonts.
    void textLayerReadsAsThePage()
    {
        QList<OrderSheet::Line> lines{{"0306406152", "어린 왕자 (개정판)", "1200", "문학 동네", "12000", "급함 요청"}};
        const QString pdf = dir_.path() + "/text.pdf";
        ReportPainter::writePdf(OrderSheet::layout(widestOrder(), lines), pdf);
        const QString text = run("pdftotext", {"-raw", "-enc", "UTF-8", pdf, "-"});
        QVERIFY2(!text.contains(QRegularExpression("[\\x{0}-\\x{8}\\x{b}\\x{e}-\\x{1f}]")), qPrintable(text));
        const QStringList lineTexts = text.split('\n');
        for (const QString expected :
             {"똠방각하 서점 [주문서]", "전달사항 : 오후 배송 부탁", "어린 왕자 (개정판)", "문학 동네",
              "E-Mail 주문 받기 원하시면 벨모라에 문의하여 주십시오.(02-338-6655)"})
            QVERIFY2(text.contains(expected), qPrintable(expected + " not in:\n" + text));
        QVERIFY(lineTexts.contains("똠방각하 서점 [주문서]"));

        // A file the reader takes without a complaint.
        QProcess info;
        info.start("pdfinfo", {pdf});
        QVERIFY(info.waitForFinished(60000));
        QCOMPARE(info.exitCode(), 0);
        QCOMPARE(info.readAllStandardError(), QByteArray());

        // pdffonts: every font embedded, as a subset, with a map back to Unicode.
        const QStringList fonts = run("pdffonts", {pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
        QVERIFY(!fonts.isEmpty());
        for (const QString &font : fonts) {
            const QStringList f = font.split(' ', Qt::SkipEmptyParts);
            QVERIFY2(f.size() >= 5, qPrintable(font));
            const QStringList flags = f.mid(f.size() - 5, 3); // emb sub uni
            QVERIFY2(flags == (QStringList{"yes", "yes", "yes"}), qPrintable(font));
        }
    }
};

QTEST_MAIN(TestPrintedText)
#include "tst_printedtext.moc"
