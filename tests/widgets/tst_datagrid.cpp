// The data grid over an item model of its own (no database): rows, formats,
// footer, current row, emphasis, sorting, copying, finding and the
// after-draw hook.
#include "support/KoreanOrderTexts.h"
#include "support/RecordingInteraction.h"
#include "widgets/DataGrid.h"
#include "widgets/GridModel.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

class TestDataGrid : public QObject {
    Q_OBJECT
private:
    QStandardItemModel model_;
    QList<QStringList> lines_; // title, quantity, list price, barcode
    std::unique_ptr<DataGrid> grid_;

    // Replaces the model's rows with lines_ (one reset), its columns named by field.
    void openLines()
    {
        model_.clear();
        model_.setColumnCount(4);
        const QStringList fields{"jdname", "jqnty", "jsucost", "jisbn"};
        for (int column = 0; column < fields.size(); ++column)
            model_.setHeaderData(column, Qt::Horizontal, fields.at(column), GridModel::FieldRole);
        QList<QList<QStandardItem *>> rows;
        for (const QStringList &line : std::as_const(lines_)) {
            QList<QStandardItem *> items;
            for (const QString &value : line)
                items << new QStandardItem(value);
            rows << items;
        }
        {
            // Appended quietly; the grid hears once that the rows changed.
            const QSignalBlocker quiet(model_);
            for (const QList<QStandardItem *> &items : rows)
                model_.appendRow(items);
        }
        emit model_.layoutChanged();
    }

private slots:
    void init()
    {
        lines_ = {{"나 책", "1200", "15000", ""}, {"가 책", "300", "9000", ""}, {"다 책", "7", "1234567", ""}};
        grid_ = std::make_unique<DataGrid>();
        grid_->setColumns({
            {QString(), "NO", 40, true, QString(), false, true},
            {"JDNAME", "도서명", 200},
            {"jqnty", "수량", 60, true, "##,#0", true},
            {"jsucost", "정가", 80, true, "##,#0"},
            {"jisbn", "바코드", 100, false},
        });
        grid_->setModel(&model_);
        grid_->resize(600, 300);
        grid_->show();
    }

    void rowsFormatsAndFooter()
    {
        openLines();
        GridModel *m = grid_->model();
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

    // The grid's own current row, in shown rows and in the model's; new
    // rows make the first current; no rows, no footer sum.
    void currentRowInShownAndModelRows()
    {
        openLines();
        QCOMPARE(grid_->currentRow(), 0);
        QSignalSpy moved(grid_.get(), &DataGrid::currentRowChanged);
        grid_->setCurrentSourceRow(2);
        QCOMPARE(grid_->currentRow(), 2);
        grid_->setCurrentRow(1);
        QCOMPARE(grid_->currentSourceRow(), 1);
        QCOMPARE(grid_->model()->text(grid_->currentRow(), 1), QStringLiteral("가 책"));
        QTest::keyClick(grid_->view(), Qt::Key_Up);
        QCOMPARE(grid_->currentSourceRow(), 0);
        QCOMPARE(moved.size(), 3);
        openLines(); // new rows: the first is current, without a signal
        QCOMPARE(grid_->currentRow(), 0);
        QCOMPARE(moved.size(), 3);
        lines_.clear();
        openLines();
        QCOMPARE(grid_->model()->rowCount(), 0);
        QCOMPARE(grid_->currentSourceRow(), -1);
        QCOMPARE(grid_->footerText(2), QStringLiteral("0"));
    }

    // Rows the model marks stand out, bold on pale amber, wherever sorting put them.
    void emphasisFollowsTheModelsRows()
    {
        grid_->setSortByTitle(true);
        openLines();
        model_.item(2, 0)->setData(true, GridModel::EmphasisRole);
        grid_->view()->sortByColumn(1, Qt::AscendingOrder); // 가, 나, 다: the marked row last
        const GridModel *m = grid_->model();
        QVERIFY(!m->isEmphasised(0) && !m->isEmphasised(1) && m->isEmphasised(2));
        QCOMPARE(m->data(m->index(2, 1), Qt::BackgroundRole).value<QColor>(), QColor(255, 236, 196));
        QVERIFY(m->data(m->index(2, 3), Qt::FontRole).value<QFont>().bold());
        QVERIFY(!m->data(m->index(0, 1), Qt::BackgroundRole).isValid());
    }

    // A model without field names: its header texts name the columns; a
    // column no field matches stays empty.
    void fieldsByHeaderTextWithoutFieldRole()
    {
        QStandardItemModel plain;
        plain.setHorizontalHeaderLabels({"jqnty", "jdname"});
        plain.appendRow({new QStandardItem("5"), new QStandardItem("책")});
        grid_->setModel(&plain);
        QCOMPARE(grid_->model()->displayText(0, 1), QStringLiteral("책"));
        QCOMPARE(grid_->model()->displayText(0, 2), QStringLiteral("5"));
        QCOMPARE(grid_->model()->displayText(0, 3), QString());
        QCOMPARE(grid_->footerText(2), QStringLiteral("5"));
        grid_->setModel(nullptr);
        QCOMPARE(grid_->model()->rowCount(), 0);
    }

    void sortingByTitleKeepsTheCurrentLine()
    {
        grid_->setSortByTitle(true);
        openLines();
        grid_->setCurrentRow(2); // "다 책"
        grid_->view()->sortByColumn(1, Qt::AscendingOrder);
        QCOMPARE(grid_->model()->displayText(0, 1), QStringLiteral("가 책"));
        QCOMPARE(grid_->currentRow(), 2);
        QCOMPARE(grid_->currentSourceRow(), 2);
        QCOMPARE(grid_->model()->text(grid_->currentRow(), 1), QStringLiteral("다 책"));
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
        lines_.clear();
        for (const QString &title : KoreanOrderTexts::shuffled())
            lines_ << QStringList{title, "1", "1", ""};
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
        QCOMPARE(grid_->selectedText().section('\n', 0, 1),
                 QStringLiteral("NO\t정가\t도서명\t수량\n1\t15,000\t나 책\t1,200"));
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
