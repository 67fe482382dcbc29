// The printed order sheet: layout by bands and pages, the print-time rules,
// which lines and in which order, and the Korean text in the PDF.
#include "AppError.h"
#include "db/DbConnection.h"
#include "orders/OrderLines.h"
#include "orders/OrderSearch.h"
#include "output/OrderSheet.h"
#include "output/SheetSections.h"
#include "report/Fonts.h"
#include "report/ReportPainter.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Builds a list row that fills every field the header and footer print. The default quantity
// "1,234" carries a thousands comma, so the sheet's total of "1234" shows that plainTotal strips
// it.
OrderListRow order(const QString &qnty = "1,234")
{
    OrderListRow o;
    o.shopName = "서울문고";
    o.recipientName = "벨모라";
    o.faxNumber = "021112222";
    o.date = "2009.09.25";
    o.shopTel = "02-111-2222";
    o.shopFax = "02-111-3333";
    o.shopAddress = "서울특별시 종로구 1";
    o.message = "김철수";
    o.quantity = qnty;
    return o;
}

// Returns n lines numbered from 1, each with quantity "3" and list price "12000" and no remarks,
// so any count of rows can fill one or more pages.
QList<OrderSheet::Line> lines(int n)
{
    QList<OrderSheet::Line> out;
    for (int i = 1; i <= n; ++i) {
        OrderSheet::Line line;
        // The barcode is "97889" followed by i zero-padded to eight digits; for example, i = 12
        // gives "9788900000012".
        line.barcode = QStringLiteral("97889%1").arg(i, 8, 10, QLatin1Char('0'));
        line.title = QStringLiteral("책 %1").arg(i);
        line.quantity = "3";
        line.publisher = "문학동네";
        line.listPrice = "12000";
        out.append(line);
    }
    return out;
}

// The text of each page of a PDF, blanks and control characters removed
// (in the embedded font subsets a blank reads back as a control character).
QStringList pageTexts(const QString &pdf)
{
    QStringList pages;
    // Reads one page at a time until pdftotext fails or times out; asking for a page past the last
    // one ends the loop, so the list holds exactly the pages that could be read.
    for (int page = 1;; ++page) {
        QProcess p;
        p.start("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), "-enc", "UTF-8", pdf, "-"});
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return pages;
        // Strips whitespace and U+0001 to U+001F from each page. Expected strings in the tests
        // below are therefore written without blanks; for example, the address "서울 마포구 1" is
        // searched as "서울마포구1".
        pages << QString::fromUtf8(p.readAllStandardOutput()).remove(QRegularExpression("[\\s\\x{1}-\\x{1f}]"));
    }
}

// The sheet of an order on the private server, as the print command reads it.
ReportLayout sheetOf(DbConnection &db, const QString &fax, const QString &jpno)
{
    // Looks up the order by order number and fax with no shop group. An unknown order gives an
    // empty layout rather than an error.
    const std::optional<OrderListRow> order = OrderSearch::findOrder(db, {jpno, fax, std::nullopt});
    if (!order)
        return {};
    // Lays out the order from all of its sections, as read from the database, not from the list
    // row alone.
    return OrderSheet::layout(SheetSections::read(db, *order));
}

// Every item of every page as text, to compare two layouts whole.
QStringList itemsOf(const ReportLayout &l)
{
    // Produces one string for each page's band list, followed by one string per item with its
    // name, text, rectangle, font family, size and bold flag. Comparing two such lists shows any
    // moved, resized or restyled item.
    QStringList out;
    for (const ReportPage &page : l.pages) {
        out << page.bands.join(',');
        for (const ReportItem &i : page.items)
            out << QStringLiteral("%1 %2 %3,%4,%5,%6 %7 %8%9")
                       .arg(i.name, i.text)
                       .arg(i.mm.left())
                       .arg(i.mm.top())
                       .arg(i.mm.width())
                       .arg(i.mm.height())
                       .arg(i.font.family)
                       .arg(i.font.points)
                       .arg(i.font.bold ? "b" : "");
    }
    return out;
}

QString textOf(const ReportLayout &l, int page, const QString &name)
{
    // "(none)" marks a missing item, so a test can tell it apart from an item whose text is empty,
    // as with jdname in emptyOrder.
    const auto items = l.itemsNamed(page, name);
    return items.isEmpty() ? QString("(none)") : items.first().text;
}

} // namespace

class TestOrderSheet : public QObject {
    Q_OBJECT
private slots:
    // A single line gives the shortest full sheet: every band once, with texts and positions in
    // millimetres checked against fixed values.
    void oneLineOrder()
    {
        const ReportLayout l = OrderSheet::layout(order(), lines(1));
        QCOMPARE(l.title, QStringLiteral("velmora"));
        QCOMPARE(l.pages.size(), 1);
        QCOMPARE(l.pages[0].bands, (QStringList{"header", "columnTitles", "line", "closing", "footer"}));
        QCOMPARE(textOf(l, 0, "recipient"), QStringLiteral("벨모라(021112222)"));
        QCOMPARE(textOf(l, 0, "message"), QStringLiteral("김철수"));
        QCOMPARE(textOf(l, 0, "title"), QStringLiteral("서울문고 [주문서]"));
        QCOMPARE(textOf(l, 0, "footerTitle"), QStringLiteral("서울문고 [주문서]"));
        QCOMPARE(textOf(l, 0, "total"), QStringLiteral("1234"));
        QCOMPARE(textOf(l, 0, "number"), QStringLiteral("1"));
        QCOMPARE(textOf(l, 0, "jqnty"), QStringLiteral("3"));
        QCOMPARE(textOf(l, 0, "jsucost"), QStringLiteral("12000")); // as stored
        // Positions: band items from the band's corner plus the 10 mm margins.
        const ReportItem title = l.itemsNamed(0, "title").first();
        // 14.6 mm is the title's offset inside the header band, added to the 10 mm top margin.
        QCOMPARE(title.mm.top(), 10 + 14.6);
        QCOMPARE(title.font.points, 22.0);
        QVERIFY(title.font.bold);
        QCOMPARE(title.alignment & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        const ReportItem box = l.itemsNamed(0, "titleBox").first();
        // The box runs from x = 10.3 to 215.1 mm, beyond the 200 mm right limit that
        // pageMarksOnEveryPage checks for the footer marks.
        QCOMPARE(box.mm, QRectF(10.3, 24.0, 204.8, 9.3)); // past the band's right edge
        const ReportItem tel = l.itemsNamed(0, "tel").first();
        QCOMPARE(tel.font.family, QStringLiteral("굴림체"));
        QVERIFY(tel.transparent);
        const ReportItem number = l.itemsNamed(0, "number").first();
        // The first line band starts at 10 + 42.3 + 7.4 = 59.7 mm, below the header and column
        // titles; the number sits 1.1 mm into it.
        QCOMPARE(number.mm.top(), 10 + 42.3 + 7.4 + 1.1);
        const ReportItem rule = l.itemsNamed(0, "rule").first();
        // The rule lies at the bottom of the first 6.3 mm row, at 66.0 mm; it is 189.4 mm long and
        // 0.3 mm thick.
        QCOMPARE(rule.mm, QRectF(10, 10 + 42.3 + 7.4 + 6.3, 189.4, 0.3));
        const ReportItem notice = l.itemsNamed(0, "notice").first();
        // The footer band starts at 297 - 10 - 13.8 = 273.2 mm, and the notice sits 1.3 mm below
        // that, at 274.5 mm.
        QCOMPARE(notice.mm.top(), 297 - 10 - 13.8 + 1.3);
        QCOMPARE(l.itemsNamed(0, "lineCell").first().mm.top(), 10 + 42.3 + 7.4);
        QCOMPARE(l.itemsNamed(0, "lineCell").first().mm.height(), 6.3);
        // Checks the second column title, not the first.
        QCOMPARE(l.itemsNamed(0, "titleCell").at(1).mm.width(), 26.2);
    }

    // With no lines there is no column-titles band, but one line band is still printed, numbered
    // "1" with an empty title. The total reads "0", and the recipient reads "()" from an empty
    // name and fax.
    void emptyOrder()
    {
        const ReportLayout l = OrderSheet::layout(OrderListRow(), {});
        QCOMPARE(l.pages.size(), 1);
        QCOMPARE(l.pages[0].bands, (QStringList{"header", "line", "closing", "footer"}));
        QCOMPARE(textOf(l, 0, "number"), QStringLiteral("1"));
        QCOMPARE(textOf(l, 0, "jdname"), QString());
        QCOMPARE(textOf(l, 0, "total"), QStringLiteral("0"));
        QCOMPARE(textOf(l, 0, "recipient"), QStringLiteral("()"));
    }

    // The data counts an ASCII character as one byte and a Hangul syllable as two. Titles of up to
    // 45 bytes stay at 12 pt, while 46 bytes, whether 46 'a's or 23 syllables, drop to 9 pt.
    // Remarks of 6 bytes such as "**급함" stay at 11 pt, while 8 bytes such as "**급함급" or "반품불가"
    // drop to 8 pt.
    void printTimeRules_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<double>("titlePoints");
        QTest::addColumn<QString>("remarks");
        QTest::addColumn<double>("remarksPoints");
        QTest::newRow("45 bytes, 6 bytes") << QString(45, 'a') << 12.0 << "급함급" << 11.0;
        QTest::newRow("46 bytes, 7 bytes") << QString(46, 'a') << 9.0 << "**급함급" << 8.0;
        QTest::newRow("23 syllables = 46 bytes") << QString(23, QChar(u'가')) << 9.0 << "**급함" << 11.0;
        QTest::newRow("22 syllables + a") << QString(22, QChar(u'가')) + "a" << 12.0 << "" << 11.0;
        QTest::newRow("4 syllables") << "책" << 12.0 << "반품불가" << 8.0;
    }
    void printTimeRules()
    {
        QFETCH(QString, title);
        QFETCH(QString, remarks);
        // The braced line lists barcode, title, quantity, publisher, list price and remarks, in
        // the order the Line fields are set in lines().
        const ReportLayout l = OrderSheet::layout(order(), {{"1", title, "1", "p", "1", remarks}});
        QTEST(l.itemsNamed(0, "jdname").first().font.points, "titlePoints");
        QTEST(l.itemsNamed(0, "jbigo").first().font.points, "remarksPoints");
        // Only the font size depends on the length; the remarks text is printed unchanged.
        QCOMPARE(textOf(l, 0, "jbigo"), remarks); // as stored, "**" and all
    }

    // The quantity text's commas are dropped, and empty or non-numeric text prints as "0".
    void totals_data()
    {
        QTest::addColumn<QString>("qnty");
        QTest::addColumn<QString>("printed");
        QTest::newRow("1,234") << "1,234"
                               << "1234";
        QTest::newRow("1,234,567") << "1,234,567"
                                   << "1234567";
        QTest::newRow("7") << "7"
                           << "7";
        QTest::newRow("empty") << ""
                               << "0";
        QTest::newRow("unreadable") << "abc"
                                    << "0";
    }
    void totals()
    {
        QFETCH(QString, qnty);
        QTEST(OrderSheet::plainTotal(qnty), "printed");
    }

    // Ninety lines fill three pages: 33 rows fit on the first under the header, 41 on the second,
    // and the remaining 16 on the third, together with the closing band.
    void threePagesWithFooterOnEach()
    {
        const ReportLayout l = OrderSheet::layout(order(), lines(90));
        QCOMPARE(l.pages.size(), 3);
        int number = 0;
        for (int page = 0; page < 3; ++page) {
            QCOMPARE(l.pages[page].bands.last(), QStringLiteral("footer"));
            QCOMPARE(l.pages[page].bands.count("header"), page == 0 ? 1 : 0);
            QCOMPARE(l.pages[page].bands.count("columnTitles"), page == 0 ? 1 : 0);
            if (page > 0)
                QCOMPARE(l.pages[page].bands.first(), QStringLiteral("line"));
            // Numbering carries on across pages instead of restarting on each page.
            for (const ReportItem &item : l.itemsNamed(page, "number"))
                QCOMPARE(item.text.toInt(), ++number);
            // Nothing runs into the footer.
            const double footerTop = 297 - 10 - 13.8;
            for (const ReportItem &cell : l.itemsNamed(page, "lineCell"))
                QVERIFY(cell.mm.bottom() <= footerTop + 1e-9);
        }
        QCOMPARE(number, 90);
        QCOMPARE(l.itemsNamed(0, "number").size(), 33);
        QCOMPARE(l.itemsNamed(1, "number").size(), 41);
        QCOMPARE(l.pages[2].bands.count("closing"), 1);
    }

    // Where two rows meet there is one rule: a row's cells end where the
    // next row's begin, and the first row begins where the column titles end.
    void rowsShareOneRule()
    {
        // Forty lines need a second page, because only 33 fit on the first.
        const ReportLayout l = OrderSheet::layout(order(), lines(40)); // two pages
        QCOMPARE(l.pages.size(), 2);
        for (int page = 0; page < l.pages.size(); ++page) {
            QList<double> tops, bottoms;
            for (const ReportItem &cell : l.itemsNamed(page, "lineCell")) {
                tops << cell.mm.top();
                bottoms << cell.mm.bottom();
            }
            if (page == 0)
                QCOMPARE(tops.first(), l.itemsNamed(0, "titleCell").first().mm.bottom());
            // Cell i and cell i - 7 lie in the same column of adjacent rows. The check uses exact
            // equality, so both edges must be computed the same way.
            for (int i = 7; i < tops.size(); ++i) // seven cells per row
                QVERIFY2(tops.at(i) == bottoms.at(i - 7), qPrintable(QString("page %1 cell %2: %3 under %4")
                                                                         .arg(page)
                                                                         .arg(i)
                                                                         .arg(tops.at(i))
                                                                         .arg(bottoms.at(i - 7))));
            QSet<double> rules(tops.cbegin(), tops.cend());
            rules.unite(QSet<double>(bottoms.cbegin(), bottoms.cend()));
            const int rows = int(tops.size()) / 7;
            // With shared edges, n rows give n + 1 distinct heights; separate rules for each row
            // would give 2n.
            QCOMPARE(int(rules.size()), rows + 1); // not 2 per row
        }
    }

    // Every page carries the order number and its page of the order, in the
    // footer band beside the notice and the footer's title.
    void pageMarksOnEveryPage()
    {
        OrderListRow o = order();
        o.orderNumber = "000123";
        const ReportLayout l = OrderSheet::layout(o, lines(90));
        QCOMPARE(l.pages.size(), 3);
        const double footerTop = 297 - 10 - 13.8;
        for (int page = 0; page < 3; ++page) {
            QCOMPARE(textOf(l, page, "orderNumber"), QStringLiteral("주문번호 000123"));
            // The page count covers the whole order, so each page reads "page k / 3".
            QCOMPARE(textOf(l, page, "pageNumber"), QStringLiteral("page %1 / 3").arg(page + 1));
            const QRectF notice = l.itemsNamed(page, "notice").first().mm;
            for (const char *name : {"orderNumber", "pageNumber"}) {
                const QRectF mark = l.itemsNamed(page, name).first().mm;
                // Each mark must lie inside the 13.8 mm footer band, from 273.2 to 287.0 mm, and
                // must not pass the 200 mm right limit.
                QVERIFY(mark.top() >= footerTop && mark.bottom() <= footerTop + 13.8);
                QVERIFY(mark.right() <= 200 + 1e-9);
                QVERIFY(!mark.intersects(notice));
            }
            // The footer's items stay where they were.
            QCOMPARE(notice, QRectF(10 + 1.3, footerTop + 1.3, 147.1, 4.2));
            QCOMPARE(l.itemsNamed(page, "footerTitle").first().mm, QRectF(10, footerTop + 5.3, 190, 7.9));
        }
    }

    // An order of several shop groups: each group a section from a new page
    // with its own header, numbering and footer title; the pages counted over
    // the whole order.
    void sectionsEachFromANewPage()
    {
        // Both groups share order number 000007; their quantities of 10 and 20 become the totals
        // of their own sections.
        OrderListRow first = order("10"), second = order("20");
        first.orderNumber = second.orderNumber = "000007";
        second.shopName = "나래문고";
        second.shopTel = "051-222-3333";
        const ReportLayout l = OrderSheet::layout({{first, lines(2)}, {second, lines(40)}});
        QCOMPARE(l.pages.size(), 3);
        // The first section's two lines fit on page one with its closing and footer. The second
        // section starts on a new page with its own header, and its 40 lines spill onto a third
        // page that begins with a line band.
        QCOMPARE(l.pages[0].bands, (QStringList{"header", "columnTitles", "line", "line", "closing", "footer"}));
        QCOMPARE(l.pages[1].bands.first(), QStringLiteral("header"));
        QCOMPARE(l.pages[2].bands.first(), QStringLiteral("line"));
        const QStringList titles{"서울문고 [주문서]", "나래문고 [주문서]", "나래문고 [주문서]"};
        for (int page = 0; page < 3; ++page) {
            QCOMPARE(textOf(l, page, "footerTitle"), titles.at(page));
            QCOMPARE(textOf(l, page, "pageNumber"), QStringLiteral("page %1 / 3").arg(page + 1));
            QCOMPARE(textOf(l, page, "orderNumber"), QStringLiteral("주문번호 000007"));
        }
        QCOMPARE(textOf(l, 0, "total"), QStringLiteral("10"));
        QCOMPARE(textOf(l, 1, "total"), QStringLiteral("20"));
        QCOMPARE(textOf(l, 1, "tel"), QStringLiteral("051-222-3333"));
        QCOMPARE(textOf(l, 1, "number"), QStringLiteral("1")); // numbered afresh
        QCOMPARE(l.itemsNamed(2, "number").last().text, QStringLiteral("40"));
        // No sections: the empty order's sheet.
        QCOMPARE(OrderSheet::layout(QList<OrderSheet::Section>{}).pages[0].bands,
                 (QStringList{"header", "line", "closing", "footer"}));
    }

    void linesOfTheOrderInOrder()
    {
        // The test runs against the test database, reset so that only the rows added here exist.
        DbConnection db(TestDb::settings());
        TestDb::reset(db);
        auto add = [&](const QString &shop, const QString &kf, const QString &title, const QString &publisher,
                       const QString &remarks) {
            TestDb::Line().shop(shop).shopFax(kf).title(title).publisher(publisher).remarks(remarks).addTo(db);
        };
        // The same three lines are added for both shops. For 00001 the expected order is the order
        // they were added; for 00618 the two "**" lines come first, by title, and then the other.
        for (const QString shop : {"00001", "00618"}) {
            add(shop, "00001", "다", "가출판", "**급함");
            add(shop, "00001", "나", "나출판", "급함");
            add(shop, "00001", "가", "다출판", "**급함");
        }
        // These two lines, one for another recipient fax code and one for another shop, must not
        // appear in either list.
        add("00001", "00002", "다른 수신처", "p", "");
        add("00002", "00001", "다른 거래처", "p", "");
        auto titles = [&](const QString &shop) {
            QStringList out;
            // Reads order 000001 with the fax and the shop group, using "00001" as the group's
            // second code.
            for (const OrderSheet::Line &l : OrderLines::read(db, {"000001", "021112222", ShopGroup{shop, "00001"}}))
                out << l.title;
            return out;
        };
        QCOMPARE(titles("00001"), (QStringList{"다", "나", "가"}));
        QCOMPARE(titles("00618"), (QStringList{"가", "다", "나"}));
    }

    // An order with two shop groups (10 books for one shop, 20 for another):
    // each group its own section, its own title, telephone, fax, address
    // and total, from a new page; nothing of the other group on its pages.
    void twoGroupOrderFromTheServer()
    {
        DbConnection db(TestDb::settings());
        TestDb::reset(db);
        TestDb::addShop(db, "00001", "가람서점", "서울 마포구 1", "02-111-1111", "02-111-2222");
        TestDb::addShop(db, "00002", "나래문고", "부산 중구 2", "051-222-3333", "051-222-4444");
        TestDb::Line().shop("00001").title("가람 책 하나").quantity("4").addTo(db);
        TestDb::Line().shop("00001").title("가람 책 둘").quantity("6").addTo(db);
        TestDb::Line().shop("00002").title("나래 책 하나").quantity("20").addTo(db);
        // This line belongs to order 000002 and must not appear on order 000001's sheet.
        TestDb::Line().order("000002").shop("00002").title("다른 주문 책").addTo(db);
        const ReportLayout l = sheetOf(db, "021112222", "000001");
        QCOMPARE(l.pages.size(), 2);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("sheet.pdf");
        // Installs the font substitutes before painting, as pdfCarriesTheKoreanTexts also does.
        installFontSubstitutes();
        ReportPainter::writePdf(l, pdf);
        const QStringList pages = pageTexts(pdf);
        QCOMPARE(pages.size(), 2);
        struct Expect {
            QString title, total, tel, fax, address;
            QStringList lines, others;
        };
        // The expected strings have no blanks, because pageTexts removes them. The others list
        // holds fragments of the other group, such as its phone prefix, or of the other order.
        const QList<Expect> expected{
            {"가람서점[주문서]",
             "총수량:10",
             "02-111-1111",
             "02-111-2222",
             "서울마포구1",
             {"가람책하나", "가람책둘"},
             {"나래", "051-", "다른주문책"}},
            {"나래문고[주문서]",
             "총수량:20",
             "051-222-3333",
             "051-222-4444",
             "부산중구2",
             {"나래책하나"},
             {"가람", "02-111", "다른주문책"}},
        };
        for (int page = 0; page < 2; ++page) {
            const Expect &e = expected.at(page);
            const QString &text = pages.at(page);
            // The shop title is counted twice on each page: once in the header and once in the
            // footer.
            QCOMPARE(text.count(e.title), 2); // header and footer
            for (const QString &want : QStringList{e.total, e.tel, e.fax, e.address, "수신처:벨모라(021112222)",
                                                   "주문번호000001", QStringLiteral("page%1/2").arg(page + 1)}
                                           + e.lines)
                QVERIFY2(text.contains(want),
                         qPrintable(QString("page %1: %2 not in %3").arg(page + 1).arg(want, text)));
            for (const QString &other : e.others)
                QVERIFY2(!text.contains(other), qPrintable(QString("page %1 holds %2").arg(page + 1).arg(other)));
            // Each group opening with a header band shows that every group starts on a new page.
            QCOMPARE(l.pages[page].bands.first(), QStringLiteral("header")); // a page start per group
        }
    }

    // An order of one group prints as its list row and its lines always
    // have; an order without lines gives the empty sheet.
    void oneGroupOrderAsBefore()
    {
        DbConnection db(TestDb::settings());
        TestDb::reset(db);
        TestDb::addShop(db, "00001", "가람서점", "서울 마포구 1", "02-111-1111", "02-111-2222");
        // Forty-five lines of quantity 1200 fill two pages, 33 and 12, and total 45 × 1200 =
        // 54000.
        for (int i = 1; i <= 45; ++i)
            TestDb::Line().title(QStringLiteral("책 %1").arg(i)).quantity("1200").addTo(db);
        const std::optional<OrderListRow> row = OrderSearch::findOrder(db, {"000001", "021112222", std::nullopt});
        QVERIFY(row);
        // Builds the layout directly from the list row and its lines, so that it can be compared
        // item by item with the section-based layout of the print command.
        const ReportLayout before = OrderSheet::layout(
            *row,
            OrderLines::read(db, {row->orderNumber, row->faxNumber, ShopGroup{row->shopCode, row->recipientCode}}));
        const ReportLayout now = sheetOf(db, "021112222", "000001");
        QCOMPARE(now.pages.size(), 2);
        QCOMPARE(itemsOf(now), itemsOf(before));
        QCOMPARE(textOf(now, 0, "total"), QStringLiteral("54000"));

        // A row with no order reads no sections, and must give exactly the empty order's sheet.
        const ReportLayout none = OrderSheet::layout(SheetSections::read(db, OrderListRow()));
        QCOMPARE(itemsOf(none), itemsOf(OrderSheet::layout(OrderListRow(), {})));
    }

    void pdfCarriesTheKoreanTexts()
    {
        QTemporaryDir dir;
        const QString pdf = dir.path() + "/sheet.pdf";
        installFontSubstitutes();
        QList<OrderSheet::Line> l = lines(2);
        l[1].title = "똠방각하 요리책";
        ReportPainter::writePdf(OrderSheet::layout(order(), l), pdf);
        QProcess p;
        p.start("pdftotext", {"-enc", "UTF-8", pdf, "-"});
        QVERIFY(p.waitForFinished(30000));
        QString text = QString::fromUtf8(p.readAllStandardOutput());
        // Blanks are compared away; in the embedded font subsets a blank reads back as a control character.
        text.remove(QRegularExpression("[\\s\\x{1}-\\x{1f}]"));
        for (const QString expected :
             {"수신처:벨모라(021112222)", "서울문고[주문서]", "전달사항:김철수", "총수량:1234", "똠방각하요리책",
              "출판/저자", "E-Mail주문받기원하시면벨모라에문의하여주십시오.(02-338-6655)"})
            QVERIFY2(text.contains(expected), qPrintable(expected + " not in " + text));
        // Writing into a directory that does not exist must raise AppError rather than fail
        // silently.
        QVERIFY_THROWS_EXCEPTION(AppError,
                                 ReportPainter::writePdf(OrderSheet::layout(order(), l), "/nonexistent/x.pdf"));
    }
};

QTEST_MAIN(TestOrderSheet)
#include "tst_ordersheet.moc"
