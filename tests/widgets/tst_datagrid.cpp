// The data grid over a real query: rows, formats, footer, current row in
// both directions, sorting, copying, finding and the after-draw hook.
#include "db/DbConnection.h"
#include "widgets/DataGrid.h"
#include "widgets/QueryTableModel.h"
#include "support/RecordingInteraction.h"
#include "support/KoreanOrderTexts.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

class TestDataGrid : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DbConnection> db_;
    std::unique_ptr<DataGrid> grid_;

    Query &openLines()
    {
        Query &q = db_->orderLines;
        q.clear();
        q.add("select jdname, jqnty, jsucost, jisbn from jufax order by jno");
        q.open();
        return q;
    }

private slots:
    void init()
    {
        db_ = std::make_unique<DbConnection>(TestDb::settings());
        TestDb::reset(*db_);
        const std::tuple<const char *, const char *, const char *> lines[] = {
            {"나 책", "1200", "15000"}, {"가 책", "300", "9000"}, {"다 책", "7", "1234567"}};
        for (const auto &[title, qnty, cost] : lines) {
            TestDb::Line l;
            l.jdname = title;
            l.jqnty = qnty;
            l.jsucost = cost;
            TestDb::addLine(*db_, l);
        }
        grid_ = std::make_unique<DataGrid>();
        grid_->setColumns({
            {QString(), "NO", 40, true, QString(), false, true},
            {"JDNAME", "도서명", 200},
            {"jqnty", "수량", 60, true, "##,#0", true},
            {"jsucost", "정가", 80, true, "##,#0"},
            {"jisbn", "바코드", 100, false},
        });
        grid_->setQuery(&db_->orderLines);
        grid_->resize(600, 300);
        grid_->show();
    }

    void rowsFormatsAndFooter()
    {
        openLines();
        QueryTableModel *m = grid_->model();
        QCOMPARE(m->rowCount(), 3);
        QCOMPARE(m->data(m->index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("나 책"));
        QCOMPARE(m->data(m->index(0, 2), Qt::DisplayRole).toString(), QStringLiteral("1,200"));
        QCOMPARE(m->data(m->index(2, 3), Qt::DisplayRole).toString(), QStringLiteral("1,234,567"));
        QCOMPARE(m->data(m->index(0, 0), Qt::DisplayRole).toString(), QString());
        QCOMPARE(grid_->footerText(2), QStringLiteral("1,507"));
        QCOMPARE(grid_->footerText(3), QString());
        QVERIFY(grid_->view()->isColumnHidden(4));
        QCOMPARE(grid_->view()->horizontalHeader()->sectionSize(1), 200);
        QCOMPARE(grid_->currentRow(), 0);
    }

    void currentRowFollowsTheQueryAndMovesIt()
    {
        Query &q = openLines();
        q.locate("jdname", "다 책");
        QCOMPARE(grid_->currentRow(), 2);
        grid_->setCurrentRow(1);
        QCOMPARE(q.recNo(), 2);
        QCOMPARE(q.field("jdname"), QStringLiteral("가 책"));
        QTest::keyClick(grid_->view(), Qt::Key_Up);
        QCOMPARE(q.recNo(), 1);
        q.close();
        QCOMPARE(grid_->model()->rowCount(), 0);
        QCOMPARE(grid_->footerText(2), QStringLiteral("0"));
    }

    void sortingByTitleKeepsTheCurrentLine()
    {
        grid_->setSortByTitle(true);
        Query &q = openLines();
        grid_->setCurrentRow(2); // "다 책"
        grid_->view()->sortByColumn(1, Qt::AscendingOrder);
        QCOMPARE(grid_->model()->displayText(0, 1), QStringLiteral("가 책"));
        QCOMPARE(grid_->currentRow(), 2);
        QCOMPARE(q.field("jdname"), QStringLiteral("다 책"));
        grid_->view()->sortByColumn(2, Qt::DescendingOrder); // numbers, not text
        QCOMPARE(grid_->model()->displayText(0, 2), QStringLiteral("1,200"));
        QCOMPARE(grid_->model()->displayText(2, 2), QStringLiteral("7"));
        // A new result drops the sort.
        openLines();
        QCOMPARE(grid_->model()->displayText(0, 1), QStringLiteral("나 책"));
    }

    // A title click orders texts as Korean readers do: ASCII before Hangul,
    // Latin letters without regard to case first, Hangul in dictionary order.
    void sortingByTitleInKoreanOrder()
    {
        TestDb::reset(*db_);
        for (const QString &title : KoreanOrderTexts::shuffled()) {
            TestDb::Line l;
            l.jdname = title;
            TestDb::addLine(*db_, l);
        }
        grid_->setSortByTitle(true);
        openLines();
        grid_->view()->sortByColumn(1, Qt::AscendingOrder);
        QStringList shown;
        for (int row = 0; row < grid_->model()->rowCount(); ++row)
            shown << grid_->model()->displayText(row, 1);
        QCOMPARE(shown, KoreanOrderTexts::inOrder());
    }

    void afterDrawHookSeesShownRows()
    {
        QList<int> rows;
        grid_->setAfterDrawCell([&](QPainter &, const QRect &, int row, int column, const QStyleOptionViewItem &) {
            if (column == 0)
                rows << row;
        });
        grid_->setSortByTitle(true);
        openLines();
        grid_->view()->sortByColumn(1, Qt::DescendingOrder);
        grid_->grab();
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        QCOMPARE(rows, (QList<int>{0, 1, 2}));
    }

    void copySelectedRowsAsText()
    {
        grid_->setMultiSelect(true);
        openLines();
        grid_->view()->selectionModel()->select(grid_->model()->index(0, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        grid_->view()->selectionModel()->select(grid_->model()->index(2, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QTest::keyClick(grid_->view(), Qt::Key_C, Qt::ControlModifier);
        // Under a row of titles; the line-number column gives each line's number.
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("NO\t도서명\t수량\t정가\n1\t나 책\t1,200\t15,000\n3\t다 책\t7\t1,234,567"));
        // Moved columns are copied as shown.
        grid_->view()->horizontalHeader()->moveSection(3, 1);
        QCOMPARE(grid_->selectedText().section('\n', 0, 1), QStringLiteral("NO\t정가\t도서명\t수량\n1\t15,000\t나 책\t1,200"));
        // A line-number column is drawn by the grid's hook, not as a cell's text.
        QCOMPARE(grid_->model()->data(grid_->model()->index(0, 0), Qt::DisplayRole).toString(), QString());
    }

    void findMovesToTheNextMatch()
    {
        openLines();
        QVERIFY(grid_->findNext("다"));
        QCOMPARE(grid_->currentRow(), 2);
        QVERIFY(grid_->findNext("책"));
        QCOMPARE(grid_->currentRow(), 0);
        QVERIFY(!grid_->findNext("없는 글"));
        QCOMPARE(grid_->currentRow(), 0);
    }

    void findDialogGoesThroughTheInteraction_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("beeps");
        QTest::newRow("found") << true << "다" << 2 << 0;
        QTest::newRow("not found: beeps") << true << "없는 글" << 0 << 1;
        QTest::newRow("cancelled") << false << QString() << 0 << 0;
    }
    void findDialogGoesThroughTheInteraction()
    {
        QFETCH(bool, answered);
        QFETCH(QString, answer);
        QFETCH(int, row);
        QFETCH(int, beeps);
        RecordingInteraction interaction;
        if (answered)
            interaction.findAnswer = answer;
        grid_->setInteraction(&interaction);
        grid_->setOptions(grid_->options() | DataGrid::DialogFind);
        openLines();
        QTest::keyClick(grid_->view(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(interaction.findAsked.size(), 1);
        QCOMPARE(grid_->currentRow(), row);
        QCOMPARE(interaction.beeps(), beeps);
    }

    // F3 goes on from the current row with the last text found, around the
    // end; before any find it asks; no further match beeps.
    void f3FindsTheNextMatch()
    {
        RecordingInteraction interaction;
        interaction.findAnswer = QStringLiteral("책");
        grid_->setInteraction(&interaction);
        grid_->setOptions(grid_->options() | DataGrid::DialogFind);
        openLines();
        QCOMPARE(grid_->currentRow(), 0);
        QTest::keyClick(grid_->view(), Qt::Key_F3);
        QCOMPARE(interaction.findAsked.size(), 1);
        QCOMPARE(grid_->currentRow(), 1);
        interaction.findAnswer.reset();
        for (int expected : {2, 0, 1}) {
            QTest::keyClick(grid_->view(), Qt::Key_F3);
            QCOMPARE(grid_->currentRow(), expected);
        }
        QCOMPARE(interaction.findAsked.size(), 1); // not asked again
        QCOMPARE(interaction.beeps(), 0);
        grid_->findNext(QStringLiteral("없는 글"));
        QTest::keyClick(grid_->view(), Qt::Key_F3);
        QCOMPARE(interaction.beeps(), 1);
        QCOMPARE(grid_->currentRow(), 1);
    }

    // Tab leaves the grid: the current row stays, the focus moves on.
    void tabLeavesTheGrid()
    {
        QWidget window;
        auto *before = new QLineEdit(&window);
        grid_->setParent(&window);
        auto *after = new QLineEdit(&window);
        QWidget::setTabOrder(before, grid_->view());
        QWidget::setTabOrder(grid_->view(), after);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        openLines();
        grid_->setCurrentRow(1);
        grid_->view()->setFocus();
        // The grid holding the focus is visibly framed.
        QVERIFY(grid_->focusFrame()->isVisible());
        QCOMPARE(grid_->focusFrame()->geometry(), grid_->view()->geometry());
        QTest::keyClick(grid_->view(), Qt::Key_Tab);
        QCOMPARE(grid_->currentRow(), 1);
        QCOMPARE(QApplication::focusWidget(), after);
        QVERIFY(grid_->focusFrame()->isHidden());
        grid_->setParent(nullptr);
    }

    void highlightStaysWithoutFocus()
    {
        const QPalette pal = grid_->view()->palette();
        QCOMPARE(pal.color(QPalette::Inactive, QPalette::Highlight), pal.color(QPalette::Active, QPalette::Highlight));
        QVERIFY(grid_->view()->verticalHeader()->isHidden());
        QCOMPARE(grid_->view()->editTriggers(), QAbstractItemView::NoEditTriggers);
    }
};

QTEST_MAIN(TestDataGrid)
#include "tst_datagrid.moc"
