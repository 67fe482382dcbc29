// The order list and the lines as item models under the data grid, with no
// database: row values to the texts shown, the state from its code alone,
// waiting orders emphasised, footer sums, and sorting in Korean order.
#include "app/gui/OrderDetailView.h"
#include "app/gui/OrderLinesModel.h"
#include "app/gui/OrderListModel.h"
#include "app/gui/OrderListView.h"
#include "orders/ReceiptState.h"
#include "widgets/DataGrid.h"
#include "widgets/GridModel.h"

#include <QTableView>
#include <QtTest>

namespace {

OrderListRow order(const QString &number, const QString &state, const QString &shop = "서울문고")
{
    OrderListRow o;
    o.orderNumber = number;
    o.faxNumber = "021112222";
    o.date = "2009.09.25";
    o.time = "10:00";
    o.shopName = shop;
    o.state = state;
    o.quantity = "1,200";
    return o;
}

OrderLineRow line(const QString &title, const QString &quantity, const QString &price = "12000")
{
    OrderLineRow l;
    l.title = title;
    l.quantity = quantity;
    l.listPrice = price;
    return l;
}

// Every column of the grid that names a field shows that field of the row:
// a column whose name the model does not know would stay empty.
template<class Row> void checkColumnsShowTheirFields(DataGrid *grid, const Row &row)
{
    const GridModel *shown = grid->model();
    int named = 0;
    for (int column = 0; column < shown->columnCount(); ++column) {
        const QString field = shown->columns().at(column).field;
        if (field.isEmpty())
            continue;
        ++named;
        const qsizetype index = Row::fieldNames().indexOf(field);
        QVERIFY2(index >= 0, qPrintable(field));
        QVERIFY2(!row.value(index).isEmpty(), qPrintable(field));
        QCOMPARE(shown->text(0, column), row.value(index));
    }
    QVERIFY(named > 0);
}

} // namespace

class TestOrderModels : public QObject {
    Q_OBJECT
private slots:
    void listTextsAndStateFromTheCode_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("emphasised");
        QTest::newRow("waiting") << "6"
                                 << "수신대기" << true;
        QTest::newRow("delivered") << "4"
                                   << "성공" << false;
        QTest::newRow("first failure") << "1"
                                       << "1차실패" << false;
        QTest::newRow("confirmed") << "5"
                                   << "수신확인" << false;
        QTest::newRow("unknown code") << "9"
                                      << "" << false;
        QTest::newRow("no code") << ""
                                 << "" << false;
        // A label where the code belongs never counts as waiting.
        QTest::newRow("label, not code") << "수신대기"
                                         << "" << false;
    }
    void listTextsAndStateFromTheCode()
    {
        QFETCH(QString, state);
        QFETCH(QString, label);
        QFETCH(bool, emphasised);
        OrderListModel model;
        model.setRows({order("000001", state)});
        DataGrid grid;
        grid.setColumns(
            {{"jpno", "순번", 63}, {"mname", "거래처명", 165}, {"JTIME", "입력", 58}, {"result", "결과", 70}});
        grid.setModel(&model);
        const GridModel *shown = grid.model();
        QCOMPARE(shown->displayText(0, 0), QStringLiteral("000001"));
        QCOMPARE(shown->displayText(0, 1), QStringLiteral("서울문고"));
        QCOMPARE(shown->displayText(0, 2), QStringLiteral("10:00"));
        QCOMPARE(shown->displayText(0, 3), label);
        QCOMPARE(shown->isEmphasised(0), emphasised);
        QCOMPARE(model.rows().first().isWaiting(), emphasised);
    }

    // Every field of a row reaches the table under its own name.
    void listColumnsAreTheListingsFields()
    {
        OrderListModel model;
        OrderListRow row = order("000007", "6");
        row.message = "전달";
        row.shopTel = "02-111-2222";
        model.setRows({row});
        QCOMPARE(model.columnCount(), int(OrderListRow::fieldNames().size()));
        for (int column = 0; column < model.columnCount(); ++column) {
            const QString field = model.headerData(column, Qt::Horizontal, GridModel::FieldRole).toString();
            QCOMPARE(field, OrderListRow::fieldNames().at(column));
            QCOMPARE(model.data(model.index(0, column), Qt::DisplayRole).toString(), row.values().at(column));
        }
        QCOMPARE(row.values().last(), ReceiptState::label("6"));
        QCOMPARE(model.row(5).orderNumber, QString()); // outside the rows
    }

    void linesFormatsAndFooterSum()
    {
        OrderLinesModel model;
        model.setRows({line("나 책", "1200", "15000"), line("가 책", "300"), line("다 책", "7", "1234567")});
        DataGrid grid;
        grid.setColumns({{QString(), "NO", 51, true, QString(), false, true},
                         {"jdname", "도서명", 442},
                         {"jqnty", "수량", 61, true, "##,#0", true},
                         {"jsucost", "정가", 82, true, "##,#0"}});
        grid.setModel(&model);
        QCOMPARE(grid.model()->displayText(0, 2), QStringLiteral("1,200"));
        QCOMPARE(grid.model()->displayText(2, 3), QStringLiteral("1,234,567"));
        QCOMPARE(grid.model()->displayText(1, 0), QStringLiteral("2"));
        QCOMPARE(grid.footerText(2), QStringLiteral("1,507"));
        QCOMPARE(grid.footerText(3), QString());
        model.setRows({});
        QCOMPARE(grid.footerText(2), QStringLiteral("0"));
    }

    // Hangul syllables CP949 holds beyond KS X 1001 (갂, 똠, 뷁, 햏) sort
    // among the others as a Korean reader expects, not by their bytes
    // (which put them all before 가).
    void sortByTitleInKoreanOrder()
    {
        OrderLinesModel model;
        QList<OrderLineRow> lines;
        for (const char *title : {"햏", "가", "뷁", "B", "갂", "똠", "나", "a"})
            lines << line(title, "1");
        model.setRows(lines);
        DataGrid grid;
        grid.setColumns({{"jdname", "도서명", 200}});
        grid.setSortByTitle(true);
        grid.setModel(&model);
        grid.setCurrentSourceRow(5); // 똠
        grid.view()->sortByColumn(0, Qt::AscendingOrder);
        QStringList shown;
        for (int row = 0; row < grid.model()->rowCount(); ++row)
            shown << grid.model()->displayText(row, 0);
        QCOMPARE(shown, (QStringList{"a", "B", "가", "갂", "나", "똠", "뷁", "햏"}));
        // The current line stays the same line.
        QCOMPARE(grid.currentSourceRow(), 5);
        QCOMPARE(grid.model()->displayText(grid.currentRow(), 0), QStringLiteral("똠"));
        // New lines drop the sort.
        model.setRows(lines);
        QCOMPARE(grid.model()->displayText(0, 0), QStringLiteral("햏"));
    }

    // The window's two grids name their fields as the models do.
    void listViewColumnsShowTheirFields()
    {
        OrderListRow row;
        int n = 0;
        for (QString *value :
             {&row.date, &row.time, &row.sentDate, &row.sentTime, &row.shopCode, &row.recipientCode, &row.recipientName,
              &row.shopName, &row.shopAddress, &row.faxNumber, &row.publisher, &row.stateMessage, &row.orderNumber,
              &row.message, &row.shopTel, &row.shopFax, &row.checked, &row.quantity})
            *value = QStringLiteral("값%1").arg(++n);
        row.state = "6";
        OrderListView view;
        view.showOrders({row}, row.key());
        checkColumnsShowTheirFields(view.grid(), row);
    }
    void detailViewColumnsShowTheirFields()
    {
        OrderLineRow row;
        int n = 0;
        for (QString *value : {&row.barcode, &row.title, &row.quantity, &row.publisher, &row.listPrice, &row.remarks,
                               &row.shopName, &row.recipientName, &row.shopCode, &row.recipientCode})
            *value = QString::number(++n * 1000);
        OrderDetailView view;
        view.showLines({row});
        checkColumnsShowTheirFields(view.grid(), row);
    }
};

QTEST_MAIN(TestOrderModels)
#include "tst_ordermodels.moc"
