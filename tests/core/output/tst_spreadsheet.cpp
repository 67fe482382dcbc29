// The spreadsheet export: workbooks written from the private database and
// read back by an independent reader (xlrd).
#include "AppError.h"
#include "OutputRefused.h"
#include "db/DbConnection.h"
#include "output/OrderSpreadsheet.h"
#include "output/WorkbookFile.h"
#include "output/xls/BiffWriter.h"
#include "support/TestDatabase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The outside readers are Linux programs, which a test run by Wine cannot
// start; there the Windows workbook is compared byte for byte with the Linux
// build's, and read by xlrd, by scripts/windows/test.sh instead.
#ifdef _WIN32
#define NEEDS_OUTSIDE_READER() QSKIP("xlrd runs on Linux: scripts/windows/test.sh reads the Windows workbook")
#else
// An empty statement that takes the caller's semicolon, so both forms of the macro are used the
// same way.
#define NEEDS_OUTSIDE_READER()                                                                                         \
    do {                                                                                                               \
    } while (false)
#endif

namespace {

// Fax number every test line is added under; exports are named after it.
const QString kFax = QStringLiteral("021112222");

// Runs read_xls.py from the source tree, so FAXORDERS_SOURCE_DIR must be set. After a minute, or
// on a nonzero exit, it logs the script's error output and returns an empty object. The checks
// that follow then fail on missing values instead of the test stopping.
QJsonObject readXls(const QString &path)
{
    QProcess p;
    p.start("/usr/bin/python3",
            {qEnvironmentVariable("FAXORDERS_SOURCE_DIR") + "/tests/core/output/read_xls.py", path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning("%s", p.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// LibreOffice's and Gnumeric's reading of the page layout (office_read.py).
QJsonObject readWithOffices(const QString &path)
{
    QProcess p;
    p.start("/usr/bin/python3",
            {qEnvironmentVariable("FAXORDERS_SOURCE_DIR") + "/tests/core/output/office_read.py", path});
    // Same failure handling as readXls, with ten minutes allowed.
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        qWarning("%s", p.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// Cells come as an array of rows, each an array of columns. An index past either end gives an
// empty object, which reads as no value.
QJsonObject cell(const QJsonObject &book, int row, int col)
{
    return book["cells"].toArray().at(row).toArray().at(col).toObject();
}

// Goes through QVariant, so a number cell also reads as text.
QString text(const QJsonObject &book, int row, int col = 0)
{
    return cell(book, row, col)["value"].toVariant().toString();
}

// Merge range as the reader reports it, with exclusive ends: merged(3, 2, 5) gives [3, 4, 2, 6].
QJsonArray merged(int row, int col1, int col2)
{
    return QJsonArray{row, row + 1, col1, col2 + 1};
}

} // namespace

class TestSpreadsheet : public QObject {
    Q_OBJECT
private:
    // Made anew in init for each test.
    std::unique_ptr<DbConnection> db_;
    // One folder for every test of this object, so files from earlier tests remain in it.
    QTemporaryDir dir_;

    // Adds one line of order jpno to fax kFax. The shop argument chooses the group and the shop
    // named in its header, and the defaults give every line a publisher, a barcode and an order
    // number.
    void line(const QString &shop, const QString &kf, const QString &title, const QString &qnty,
              const QString &publisher = "문학동네", const QString &remarks = {}, const QString &isbn = "9788932917245",
              const QString &jpno = "000001")
    {
        TestDb::Line()
            .order(jpno)
            .fax(kFax)
            .shop(shop)
            .shopFax(kf)
            .title(title)
            .quantity(qnty)
            .publisher(publisher)
            .remarks(remarks)
            .isbn(isbn)
            .contact("김철수")
            .addTo(*db_);
    }
    // Builds one order's workbook with no third selector, saves it at the path the application
    // names after the fax, and returns xlrd's reading. Each call overwrites the same file.
    QJsonObject exportOrder(const QString &jpno = "000001", const QString &fax = kFax)
    {
        const QString path = WorkbookFile::pathFor(dir_.path(), fax);
        WorkbookFile::save(OrderSpreadsheet::build(*db_, {jpno, fax, std::nullopt}), path);
        return readXls(path);
    }

private slots:
    // Runs before every test: a fresh connection, reset tables and two shops, the first with
    // address, phone and fax, the second with a name only.
    void init()
    {
        db_ = std::make_unique<DbConnection>(TestDb::settings());
        TestDb::reset(*db_);
        TestDb::addShop(*db_, "00001", "서울문고", "서울 종로구 1", "02-111-2222", "02-111-3333");
        TestDb::addShop(*db_, "00618", "한빛 도매");
    }

    void oneGroupBlock()
    {
        NEEDS_OUTSIDE_READER();
        line("00001", "00001", "어린왕자", "1200");
        line("00001", "00001", "토지", "300", "ABC출판사저자명입", "반품불가요청사항", "9791234567890");
        const QJsonObject b = exportOrder();
        // Code page 1200 marks the strings as UTF-16.
        QCOMPARE(b["codepage"].toInt(), 1200);
        QCOMPARE(text(b, 0), "수신처 : 벨모라(" + kFax + ")");
        QCOMPARE(text(b, 1), QStringLiteral("전달사항 : 김철수"));
        QCOMPARE(text(b, 2), QStringLiteral("서울문고 [주문서]"));
        QCOMPARE(text(b, 3, 0), QStringLiteral("날짜 : 2009.09.25"));
        QCOMPARE(text(b, 3, 2), QStringLiteral("TEL : 02-111-2222"));
        QCOMPARE(text(b, 4, 0), QStringLiteral("주소 : 서울 종로구 1"));
        QCOMPARE(text(b, 4, 2), QStringLiteral("FAX : 02-111-3333"));
        // The line quantities are added up and grouped: 1200 + 300 = 1,500.
        QCOMPARE(text(b, 5), QStringLiteral("총수량 : 1,500"));
        // Titles in row 7, lines from row 8, then the spacer and the notice.
        QStringList titles;
        for (int c = 0; c < 6; ++c)
            titles << text(b, 6, c);
        QCOMPARE(titles, (QStringList{"바코드", "도서명", "수량", "출판/저자", "정가", "비고"}));
        // Eleven rows: seven header rows (0-6), two lines (7, 8), the spacer (9) and the notice
        // (10).
        QCOMPARE(b["rows"].toInt(), 11);
        QCOMPARE(text(b, 9), QString());
        QCOMPARE(cell(b, 9, 0)["size"].toDouble(), 50.0);
        QCOMPARE(text(b, 10), OrderSpreadsheet::notice());
        QCOMPARE(cell(b, 10, 0)["size"].toDouble(), 9.0);
        // One group gives no page break.
        QCOMPARE(b["page_breaks"].toArray(), QJsonArray());

        // Lines: numbers where they read as numbers, cut texts, remarks as text.
        const QJsonObject barcode = cell(b, 8, 0);
        QCOMPARE(barcode["type"].toString(), QStringLiteral("number"));
        QCOMPARE(barcode["value"].toDouble(), 9791234567890.0);
        // '#' prints the barcode as plain digits, without grouping or decimals.
        QCOMPARE(barcode["format"].toString(), QStringLiteral("#"));
        QCOMPARE(cell(b, 7, 2)["value"].toDouble(), 1200.0);
        QCOMPARE(cell(b, 7, 2)["format"].toString(), QStringLiteral("#,##0"));
        QCOMPARE(cell(b, 7, 4)["format"].toString(), QStringLiteral("#,##0"));
        QCOMPARE(text(b, 8, 3), QStringLiteral("ABC출판사저자")); // 17 bytes cut to 13
        QCOMPARE(text(b, 8, 5), QStringLiteral("반품불가요청"));  // the first 12 bytes
        QCOMPARE(cell(b, 8, 5)["format"].toString(), QStringLiteral("@"));

        // Formatting of the header block.
        QCOMPARE(cell(b, 1, 0)["bold"].toBool(), true);
        QCOMPARE(cell(b, 1, 0)["size"].toDouble(), 16.0);
        // Keys of row_heights are row numbers as text.
        QCOMPARE(b["row_heights"].toObject()["1"].toDouble(), 30.0);
        const QJsonObject title = cell(b, 2, 0);
        QCOMPARE(title["size"].toDouble(), 22.0);
        QVERIFY(title["bold"].toBool());
        QVERIFY(title["centred"].toBool());
        QCOMPARE(title["fill"].toArray(), (QJsonArray{255, 255, 0}));
        for (int c = 0; c < 6; ++c)
            QCOMPARE(cell(b, 2, c)["borders"].toArray(), (QJsonArray{1, 1, 1, 1}));
        QCOMPARE(cell(b, 3, 2)["size"].toDouble(), 18.0);
        QCOMPARE(cell(b, 3, 0)["size"].toDouble(), 14.0);
        QCOMPARE(cell(b, 3, 0)["font"].toString(), QStringLiteral("굴림"));
        QVERIFY(cell(b, 4, 0)["shrink"].toBool());
        QVERIFY(cell(b, 6, 3)["centred"].toBool());
        for (int r = 6; r <= 8; ++r)
            for (int c = 0; c < 6; ++c) {
                QCOMPARE(cell(b, r, c)["borders"].toArray(), (QJsonArray{1, 1, 1, 1}));
                if (r > 6)
                    QVERIFY(cell(b, r, c)["shrink"].toBool());
            }
        QCOMPARE(cell(b, 5, 0)["borders"].toArray(), (QJsonArray{0, 0, 0, 0}));
        const QJsonArray merges = b["merged"].toArray();
        // The three top rows, the phone half of row 3, both halves of row 4, the spacer and the
        // notice.
        for (const QJsonArray &m : {merged(0, 0, 5), merged(1, 0, 5), merged(2, 0, 5), merged(3, 2, 5), merged(4, 0, 1),
                                    merged(4, 2, 5), merged(9, 0, 5), merged(10, 0, 5)})
            QVERIFY2(merges.contains(m), qPrintable(QJsonDocument(m).toJson(QJsonDocument::Compact)));
        // Exactly eight, so an extra merge fails too.
        QCOMPARE(merges.size(), 8);

        // Sheet-wide settings.
        const QJsonObject widths = b["col_widths"].toObject();
        const double expected[] = {9, 32, 3, 9, 7, 5};
        for (int c = 0; c < 6; ++c)
            QCOMPARE(qRound(widths[QString::number(c)].toDouble() / 256.0 - 5.0 / 7.0), int(expected[c]));
        // Both side margins are one point, 1/72 inch.
        QCOMPARE(b["left_margin_inches"].toDouble(), 1.0 / 72);
        QCOMPARE(b["right_margin_inches"].toDouble(), 1.0 / 72);
        QCOMPARE(b["hcenter"].toInt(), 1);
        // Fitted to one page wide, as many pages tall as it takes; the sheet
        // still starts with its bounds and the index.
        QVERIFY(b["fit_to_page"].toBool());
        QCOMPARE(b["fit_pages"].toArray(), (QJsonArray{1, 0}));
        QCOMPARE(b["sheet_records"].toArray(), (QJsonArray{0x0809, 0x020B, 0x000D}));
        QCOMPARE(b["selection"].toArray(), (QJsonArray{0, 0}));
    }

    void twoGroupsWithAPageBreak()
    {
        NEEDS_OUTSIDE_READER();
        line("00001", "00001", "가 책", "1");
        line("00001", "00001", "나 책", "2");
        line("00618", "00001", "다 책", "1000");
        const QJsonObject b = exportOrder();
        // Block 1: rows 0-9 (2 lines); block 2 starts at row 10.
        QCOMPARE(b["page_breaks"].toArray(), QJsonArray{10});
        QCOMPARE(text(b, 2), QStringLiteral("서울문고 [주문서]"));
        QCOMPARE(text(b, 5), QStringLiteral("총수량 : 3"));
        QCOMPARE(text(b, 7, 1), QStringLiteral("가 책"));
        QCOMPARE(text(b, 8, 1), QStringLiteral("나 책"));
        // Block two starts at row 10, so its title is row 12 and its total row 15. The line of
        // shop 00618 forms its own group even though it shares the shop fax code.
        QCOMPARE(text(b, 12), QStringLiteral("한빛 도매 [주문서]"));
        QCOMPARE(text(b, 15), QStringLiteral("총수량 : 1,000"));
        QCOMPARE(text(b, 17, 1), QStringLiteral("다 책"));
        // Block one ends with its spacer at row 9 and no notice. Block two has its one line at 17,
        // the spacer at 18 and the notice at 19, so only the last group is followed by the notice.
        QCOMPARE(text(b, 19), OrderSpreadsheet::notice());
    }

    // Every reader finds the page break between the groups, the centring on
    // the page and the values, and none complains about the file.
    void everyReaderLaysItOutAlike()
    {
        if (QStandardPaths::findExecutable("soffice").isEmpty()
            || QStandardPaths::findExecutable("ssconvert").isEmpty())
            QSKIP("LibreOffice and Gnumeric are installed by scripts/setup.sh");
        // A barcode with a leading zero, which both suites must show as text with its zero.
        line("00001", "00001", "가 책", "1", "문학동네", {}, "0306406152");
        line("00001", "00001", "나 책", "2");
        line("00618", "00001", "다 책", "1000");
        const QJsonObject b = exportOrder();
        // xlrd must report no warning while reading the file.
        QCOMPARE(b["warnings"].toArray(), QJsonArray());
        QCOMPARE(b["page_breaks"].toArray(), QJsonArray{10});
        const QJsonObject offices = readWithOffices(WorkbookFile::pathFor(dir_.path(), kFax));
        // Each reader's result must be present: an empty object means office_read.py gave nothing
        // for it.
        for (const QString reader : {"libreoffice", "gnumeric"}) {
            const QJsonObject r = offices[reader].toObject();
            QVERIFY2(!r.isEmpty(), qPrintable(reader));
            QCOMPARE(r["stderr"].toArray(), QJsonArray());
            QCOMPARE(r["page_breaks"].toArray(), QJsonArray{10});
            QVERIFY2(r["centred"].toBool(), qPrintable(reader));
            const QJsonObject a = r["column_a"].toObject();
            QCOMPARE(a["2"].toString(), QStringLiteral("서울문고 [주문서]"));
            QCOMPARE(a["7"].toString(), QStringLiteral("0306406152"));
            QCOMPARE(a["8"].toString(), QStringLiteral("9788932917245"));
            QCOMPARE(a["12"].toString(), QStringLiteral("한빛 도매 [주문서]"));
            QCOMPARE(a["19"].toString(), OrderSpreadsheet::notice());
        }
    }

    // LibreOffice, whose stand-in for 굴림 is wider, prints the sheet one
    // page wide: a page never holds the remarks without the titles beside
    // them; each group starts its own page.
    void libreOfficePrintsOnePageWide()
    {
        if (QStandardPaths::findExecutable("soffice").isEmpty())
            QSKIP("LibreOffice is installed by scripts/setup.sh");
        line("00001", "00001", "한 줄 책", "1", "문학동네", "반품불가", "9788932917245", "000001");
        // 120 lines in a second order, with titles numbered in three digits so each is distinct.
        for (int i = 1; i <= 120; ++i)
            line("00001", "00001", QStringLiteral("긴 주문 책 %1").arg(i, 3, 10, QLatin1Char('0')), "2", "창비", "급함",
                 "9788932917245", "000002");
        line("00001", "00001", "가 책", "1", "문학동네", "반품불가", "9788932917245", "000003");
        line("00618", "00001", "다 책", "20", "문학동네", "반품불가", "9788932917245", "000003");
        QTemporaryDir dir;
        QStringList paths;
        // Three workbooks: a one-line order, the 120-line order, and an order split over two
        // shops.
        for (const QString jpno : {"000001", "000002", "000003"}) {
            paths << dir.filePath(jpno + ".xls");
            WorkbookFile::save(OrderSpreadsheet::build(*db_, {jpno, kFax, std::nullopt}), paths.last());
        }
        QProcess p;
        p.start("/usr/bin/python3",
                QStringList{qEnvironmentVariable("FAXORDERS_SOURCE_DIR") + "/tests/core/output/office_pages.py"}
                    + paths);
        QVERIFY(p.waitForFinished(600000));
        QCOMPARE(p.exitCode(), 0);
        // The script prints one array per workbook, holding the text of each printed page.
        const QJsonArray books = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
        QCOMPARE(books.size(), 3);
        auto pagesOf = [&](int book) {
            QStringList out;
            for (const QJsonValue &v : books.at(book).toArray())
                out << v.toString();
            return out;
        };
        const QStringList one = pagesOf(0), many = pagesOf(1), groups = pagesOf(2);
        QCOMPARE(one.size(), 1);
        QVERIFY2(one.first().contains("한 줄 책") && one.first().contains("반품불가"), qPrintable(one.first()));
        // Every page of lines holds their titles and their remarks.
        QVERIFY2(many.size() <= 4, qPrintable(QString::number(many.size())));
        int titles = 0;
        for (const QString &page : many) {
            titles += int(page.count("긴 주문 책"));
            QVERIFY2(page.contains("긴 주문 책") && page.contains("급함"), qPrintable(page));
        }
        // The counts add up to 120 only when the pages hold as many titles as there are lines.
        QCOMPARE(titles, 120);
        // The first page holds the first shop's line and not the other shop's; the second page
        // holds the other shop's title, line and remark.
        QCOMPARE(groups.size(), 2);
        QVERIFY(groups.at(0).contains("서울문고 [주문서]") && groups.at(0).contains("가 책")
                && !groups.at(0).contains("다 책"));
        QVERIFY(groups.at(1).contains("한빛 도매 [주문서]") && groups.at(1).contains("다 책")
                && groups.at(1).contains("반품불가"));
    }

    // What reads as a number becomes one, unless it would lose digits.
    void valuesThatLookLikeNumbers_data()
    {
        // A barcode becomes a number up to 15 digits and stays text from 16 on. A leading zero
        // keeps it text, except for a lone 0.
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("shown"); // xlrd's value, as text
        QTest::newRow("barcode") << 0 << "9788932917245"
                                 << "number"
                                 << "9788932917245";
        QTest::newRow("barcode, leading zero") << 0 << "0306406152"
                                               << "text"
                                               << "0306406152";
        QTest::newRow("barcode, 15 digits") << 0 << "123456789012345"
                                            << "number"
                                            << "123456789012345";
        QTest::newRow("barcode, 16 digits") << 0 << "1234567890123456"
                                            << "text"
                                            << "1234567890123456";
        QTest::newRow("barcode, 20 digits") << 0 << "97889323456789012345"
                                            << "text"
                                            << "97889323456789012345";
        QTest::newRow("barcode, lone zero") << 0 << "0"
                                            << "number"
                                            << "0";
        QTest::newRow("quantity") << 2 << "1200"
                                  << "number"
                                  << "1200";
        QTest::newRow("price") << 4 << "9999999"
                               << "number"
                               << "9999999";
    }
    void valuesThatLookLikeNumbers()
    {
        NEEDS_OUTSIDE_READER();
        QFETCH(int, column);
        QFETCH(QString, stored);
        TestDb::Line l;
        l.jktel = kFax;
        // Every column other than the one under test gets 1, so only that cell varies.
        l.jisbn = column == 0 ? stored : "1";
        l.jqnty = column == 2 ? stored : "1";
        l.jsucost = column == 4 ? stored : "1";
        TestDb::addLine(*db_, l);
        const QJsonObject c = cell(exportOrder(), 7, column);
        QTEST(c["type"].toString(), "type");
        const QString shown =
            c["type"].toString() == "number" ? QString::number(c["value"].toDouble(), 'f', 0) : c["value"].toString();
        QTEST(shown, "shown");
    }

    void specialShopOrder()
    {
        NEEDS_OUTSIDE_READER();
        for (const QString shop : {"00001", "00618"}) {
            // The same three lines go under each shop, in separate orders, two of them with
            // remarks starting with '**'.
            line(shop, "00001", "다", "1", "가출판", "**급함", "1", shop == "00001" ? "000001" : "000002");
            line(shop, "00001", "나", "1", "나출판", "급함", "1", shop == "00001" ? "000001" : "000002");
            line(shop, "00001", "가", "1", "다출판", "**급함", "1", shop == "00001" ? "000001" : "000002");
        }
        QJsonObject b = exportOrder("000001");
        // Under the first shop, lines keep the order they were added.
        QCOMPARE((QStringList{text(b, 7, 1), text(b, 8, 1), text(b, 9, 1)}), (QStringList{"다", "나", "가"}));
        QCOMPARE(text(b, 7, 5), QStringLiteral("**급함"));
        b = exportOrder("000002");
        // Under the second shop, the two '**' lines come before the other one.
        QCOMPARE((QStringList{text(b, 7, 1), text(b, 8, 1), text(b, 9, 1)}), (QStringList{"가", "다", "나"}));
    }

    void textsThatLookLikeNumbers()
    {
        NEEDS_OUTSIDE_READER();
        // Title 1984, quantity 5, publisher 2009, remarks 123 and barcode 123.
        line("00001", "00001", "1984", "5", "2009", "123", "123");
        const QJsonObject b = exportOrder();
        QCOMPARE(cell(b, 7, 5)["type"].toString(), QStringLiteral("text")); // remarks stay text
        QCOMPARE(text(b, 7, 5), QStringLiteral("123"));
        QCOMPARE(cell(b, 7, 1)["type"].toString(), QStringLiteral("number")); // as the application reads it
    }

    void groupWithoutLines()
    {
        NEEDS_OUTSIDE_READER();
        // A recipient code the order service left NULL: the group lists, its lines
        // (asked for by an empty code) do not, so the titles meet the spacer.
        TestDb::adminSql("alter table jufax modify jkfcode varchar(5) null");
        // Clears the table first, so no NULL code is left when the column becomes NOT NULL again.
        // The guard runs even when a check fails.
        auto restore = qScopeGuard([] {
            TestDb::adminSql("delete from jufax");
            TestDb::adminSql("alter table jufax modify jkfcode varchar(5) not null default ''");
        });
        line("00001", "00001", "책", "1");
        TestDb::adminSql("update jufax set jkfcode=NULL");
        const QJsonObject b = exportOrder();
        // Titles at row 6, spacer at 7 and notice at 8: no line rows in between.
        QCOMPARE(text(b, 6, 1), QStringLiteral("도서명"));
        QCOMPARE(cell(b, 7, 0)["size"].toDouble(), 50.0); // the spacer
        QCOMPARE(text(b, 8), OrderSpreadsheet::notice());
    }

    void emptyListGivesTheNoticeAlone()
    {
        NEEDS_OUTSIDE_READER();
        const QString path = WorkbookFile::pathFor(dir_.path(), QString());
        // An empty fax gives a file named only by its extension.
        QVERIFY(path.endsWith("/.xls"));
        WorkbookFile::save(OrderSpreadsheet::build(*db_, {QString(), QString(), std::nullopt}), path);
        const QJsonObject b = readXls(path);
        // No order gives a sheet of one row: the notice, without header or spacer.
        QCOMPARE(b["rows"].toInt(), 1);
        QCOMPARE(text(b, 0), OrderSpreadsheet::notice());
    }

    void secondExportReplacesTheFile()
    {
        NEEDS_OUTSIDE_READER();
        line("00001", "00001", "첫 주문", "1");
        line("00001", "00001", "둘째 주문", "1", "p", {}, "1", "000002");
        exportOrder("000001");
        const QJsonObject b = exportOrder("000002");
        QCOMPARE(text(b, 7, 1), QStringLiteral("둘째 주문"));
        // entryList leaves out hidden files by default, so the '.xls' written by the empty-list
        // test is not listed.
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files), QStringList{kFax + ".xls"});
    }

    // No outside reader is needed, so this test also runs on Windows.
    void unwritableFolderKeepsTheOldFile()
    {
        line("00001", "00001", "책", "1");
        exportOrder();
        const QString path = WorkbookFile::pathFor(dir_.path(), kFax);
        const QByteArray before = [&] {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
#ifndef _WIN32
        // Folder permissions stop writes on POSIX systems only.
        if (geteuid() != 0) {
            // Root ignores permission bits, hence the check above. Without write permission on the
            // folder, save must raise AppError and leave the existing file as it was.
            QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::ExeOwner);
            // Restored even on failure, so the folder can be written and removed afterwards.
            auto restore = qScopeGuard(
                [&] { QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
            QVERIFY_THROWS_EXCEPTION(
                AppError, WorkbookFile::save(OrderSpreadsheet::build(*db_, {"000001", kFax, std::nullopt}), path));
        }
#endif
        // A folder that cannot be created (a file stands in its place), root or not.
        QFile blocker(dir_.path() + "/blocked");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        try {
            WorkbookFile::save(OrderSpreadsheet::build(*db_, {"000001", kFax, std::nullopt}),
                               dir_.path() + "/blocked/x.xls");
            QFAIL("saved");
        } catch (const AppError &e) {
            QVERIFY(e.message().contains("폴더"));
        }
        QFile after(path);
        QVERIFY(after.open(QIODevice::ReadOnly));
        // Byte for byte the same as before both refused saves.
        QCOMPARE(after.readAll(), before);
    }

    // Past the sheet's 65,536 rows: refused before anything is written.
    void orderPastTheRowLimitIsRefused()
    {
        NEEDS_OUTSIDE_READER();
        line("00001", "00001", "책", "1");
        // One line plus 65,527 inserted from a number table: 65,528 lines.
        TestDb::adminSql("insert into jufax (jdate,jtime,jpno,jktel,jkcode,jkfcode,jkfname,jdname,jqnty,jcname,"
                         "jsucost,jbigo,jisbn,jend) select '2009.09.25','10:00','000001','"
                         + kFax
                         + "','00001','00001',"
                           "'x',concat('t',seq),'1','p','1','','1','6' from seq_1_to_65527");
        // 65,528 lines: titles in row 6, the spacer in row 65,535 and the notice past the end.
        try {
            OrderSpreadsheet::build(*db_, {"000001", kFax, std::nullopt});
            QFAIL("built");
        } catch (const OutputRefused &e) {
            QVERIFY(e.message().contains("65,536"));
        }
        // Removing one inserted line leaves 65,527.
        TestDb::adminSql("delete from jufax where jdname = 't1'");
        // 65,527 lines: the notice lands in the sheet's last row, 65,535.
        QJsonObject b;
        try {
            b = exportOrder();
        } catch (const AppError &e) {
            QFAIL(qPrintable(e.message()));
        }
        QCOMPARE(b["rows"].toInt(), 65536);
        QCOMPARE(text(b, 65535), OrderSpreadsheet::notice());
    }

    void longSharedStringTableContinues()
    {
        NEEDS_OUTSIDE_READER();
        // More text than one record holds: the shared strings continue in further records.
        Sheet sheet;
        // The sheet is filled directly: 900 short rows, then one text of 5,000 characters. That
        // text is 10,000 bytes in UTF-16, more than one record holds on its own, so a split falls
        // inside a string.
        for (int r = 0; r < 900; ++r)
            sheet.setValue(r, 0, QStringLiteral("%1 번째 줄의 긴 한글 도서명 똠방각하").arg(r));
        sheet.setValue(900, 0, QString(5000, QChar(u'가')));
        const QString path = dir_.path() + "/long.xls";
        WorkbookFile::save(sheet, path);
        const QJsonObject b = readXls(path);
        QCOMPARE(b["rows"].toInt(), 901);
        QCOMPARE(text(b, 899), QStringLiteral("899 번째 줄의 긴 한글 도서명 똠방각하"));
        QCOMPARE(text(b, 900), QString(5000, QChar(u'가')));
    }

    void numberReading_data()
    {
        // A number needs plain digits, or groups of three after commas, with an optional sign and
        // decimals. Two dots, a letter or an empty text keeps it text.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::newRow("digits") << "9788932917245" << true;
        QTest::newRow("separators") << "1,234" << true;
        QTest::newRow("decimal") << "-12.5" << true;
        QTest::newRow("bad grouping") << "12,34" << false;
        QTest::newRow("date") << "2009.09.25" << false;
        QTest::newRow("hangul") << "12권" << false;
        QTest::newRow("empty") << "" << false;
    }
    void numberReading()
    {
        QFETCH(QString, text);
        QTEST(Sheet::readsAsNumber(text), "number");
    }
};

// Creates a core application but no GUI one.
QTEST_GUILESS_MAIN(TestSpreadsheet)
#include "tst_spreadsheet.moc"
