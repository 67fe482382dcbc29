// The window's grids show every value whole: the widest values, drawn into a
// PDF with the window's own fonts and read back by poppler's pdftotext, lie
// inside their columns, and no value is elided.
#include "orders/OrderFields.h"
#include "support/WindowFixture.h"
#include "widgets/DataGrid.h"
#include "widgets/GridModel.h"

#include <QHeaderView>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// One fax number serves as the account's number, the line's jktel and, with password 1234, the
// registered entry, so the window finds the order at start; widestValuesShowWhole then requires
// exactly one row in each grid.
const QString kFax = QStringLiteral("0505-1234-5678");

// One word from the -bbox output of pdftotext: its text and its box in PDF points.
struct Word {
    QString text;
    QRectF box;
};

// The grid drawn into a PDF at 72 dpi, so that one pixel is one point, and read back.
QList<Word> drawnWords(DataGrid *grid, const QString &pdf)
{
    {
        // The writer and painter live in an inner scope so the PDF is finished and closed before
        // pdftotext reads it.
        QPdfWriter writer(pdf);
        // At 72 dpi on a page the grid's size in points, one widget pixel is one PDF point, so
        // word boxes compare directly with header section positions; zero margins keep the origin
        // at the grid's top-left.
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QSizeF(grid->width(), grid->height()), QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&writer);
        grid->render(&p);
    }
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-bbox", "-enc", "UTF-8", pdf, "-"});
    // If pdftotext is missing or runs past 60 s, the output is empty and the test fails on its
    // check that some words were read.
    pdftotext.waitForFinished(60000);
    // Groups 1 to 4 capture xMin, yMin, xMax and yMax, and group 5 the word text.
    static const QRegularExpression word(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>");
    QList<Word> words;
    for (auto it = word.globalMatch(QString::fromUtf8(pdftotext.readAllStandardOutput())); it.hasNext();) {
        const auto m = it.next();
        words.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                            QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

} // namespace

// Each row of the data table runs against a database reset by init, holding one shop, one account
// and one order line.
class TestGridValues : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DbConnection> db_;
    std::unique_ptr<WindowFixture> f_;

private slots:
    void init()
    {
        db_ = std::make_unique<DbConnection>(TestDb::settings());
        TestDb::reset(*db_);
        TestDb::addShop(*db_, "00001", "서울문고", "서울", "0505-1234-5679", "0505-1234-5670");
        TestDb::addAccount(*db_, 1, kFax, "1234");
        TestDb::Line l;
        l.jdate = QDate::currentDate().toString("yyyy.MM.dd");
        l.jktel = kFax;
        l.jisbn = "9788912345678";
        // Values sized to fill their columns: five and seven nines, a thirteen-digit ISBN and long
        // names and remarks.
        l.jqnty = "99999";
        l.jsucost = "9999999";
        l.jcname = "좋은책신사고출판";
        l.jbigo = "반품불가요청";
        TestDb::addLine(*db_, l);
        f_ = std::make_unique<WindowFixture>();
        f_->registerNumbers(kFax + "(1234)");
    }
    // Only the window fixture is dropped; db_ is replaced by the next init.
    void cleanup() { f_.reset(); }

    void widestValuesShowWhole_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QStringList>("fields");
        using namespace OrderFields;
        // Each row names a grid's objectName and the OrderFields entries whose columns must show
        // their value whole.
        QTest::newRow("detail") << "orderLines" << QStringList{barcode, quantity, listPrice, publisher, remarks};
        QTest::newRow("list") << "orderList" << QStringList{date, faxNumber, shopTel, shopFax};
    }
    void widestValuesShowWhole()
    {
        QFETCH(QString, grid);
        QFETCH(QStringList, fields);
        MainWindow &w = f_->start();
        // The poll timer is stopped so a poll cannot reload the model between the row count check
        // and the rendering.
        w.findChild<QTimer *>("pollTimer")->stop();
        auto *g = w.findChild<DataGrid *>(grid);
        QVERIFY(g);
        QCOMPARE(g->model()->rowCount(), 1);
        QTemporaryDir dir;
        const QList<Word> words = drawnWords(g, dir.path() + "/grid.pdf");
        QHeaderView *header = g->view()->horizontalHeader();
        // The viewport's offset inside the grid (header and frame); section positions are
        // viewport-relative, so adding it gives grid coordinates, which equal PDF points.
        const int left = g->view()->viewport()->mapTo(g, QPoint(0, 0)).x();
        const int top = g->view()->viewport()->mapTo(g, QPoint(0, 0)).y();
        // The band of the first data row across the whole grid; words centred outside it, such as
        // header titles, are not matched to a cell.
        const QRectF row(0, top, g->width(), g->view()->rowHeight(0));
        int checked = 0;
        for (int column = 0; column < g->model()->columnCount(); ++column) {
            // Columns not listed are skipped; checked must reach fields.size(), so a listed field
            // with no column fails the test.
            if (!fields.contains(g->model()->columns().at(column).field))
                continue;
            const QString shown = g->model()->data(g->model()->index(0, column), Qt::DisplayRole).toString();
            QVERIFY(!shown.isEmpty());
            const double cellLeft = left + header->sectionViewportPosition(column);
            const double cellRight = cellLeft + header->sectionSize(column);
            QStringList found;
            QRectF drawn;
            for (const Word &word : words) {
                // A word counts if centred in the row band, within 20 points of the column and
                // equal to a space-separated piece of the shown text; the slack keeps an
                // overflowing value matched, e.g. column 100-180 still takes a word centred at
                // 195, so the bounds check below reports it.
                if (!row.contains(word.box.center()) || word.box.center().x() < cellLeft - 20
                    || word.box.center().x() > cellRight + 20 || !shown.split(' ').contains(word.text))
                    continue;
                found << word.text;
                drawn = drawn.isNull() ? word.box : drawn.united(word.box);
            }
            // The matched pieces, in PDF order, must rebuild the display text exactly; a cut or
            // missing piece changes the join.
            QVERIFY2(found.join(' ') == shown,
                     qPrintable(QStringLiteral("%1 \"%2\" read as \"%3\"").arg(grid, shown, found.join(' '))));
            // Half a point of tolerance each side absorbs rounding in pdftotext's coordinates.
            QVERIFY2(drawn.left() >= cellLeft - 0.5 && drawn.right() <= cellRight + 0.5,
                     qPrintable(QStringLiteral("%1 \"%2\": drawn %3-%4, column %5-%6")
                                    .arg(grid, shown)
                                    .arg(drawn.left())
                                    .arg(drawn.right())
                                    .arg(cellLeft)
                                    .arg(cellRight)));
            ++checked;
        }
        QCOMPARE(checked, fields.size());
        QVERIFY(!words.isEmpty());
        for (const Word &word : words)
            QVERIFY2(!word.text.contains(QChar(0x2026)), qPrintable(word.text)); // nothing elided
    }
};

// QTEST_MAIN creates the application and runs the private slots; the .moc include supplies the
// Q_OBJECT code for a class declared in this .cpp.
QTEST_MAIN(TestGridValues)
#include "tst_gridvalues.moc"
