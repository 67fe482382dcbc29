// Controls laid out at their designed sizes: at the designed width each has
// its designed place; on less room they give way, each no further than it
// needs; on more they keep their size and the room goes to the end.
#include "widgets/DesignedSizeItem.h"

#include <QBoxLayout>
#include <QtTest>

namespace {

struct Row {
    QWidget container;
    QList<QWidget *> buttons;

    Row()
    {
        auto *layout = new QHBoxLayout(&container);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        const int needs[] = {30, 40, 50};
        const int designed[] = {80, 90, 100};
        for (int i = 0; i < 3; ++i) {
            auto *b = new QWidget(&container);
            b->setMinimumWidth(needs[i]);
            DesignedSizeItem::add(layout, b, {designed[i], 20});
            buttons << b;
        }
        layout->addStretch();
    }
    void layOut(int width)
    {
        container.resize(width, 30);
        container.layout()->activate();
    }
};

} // namespace

class TestDesignedSizeItem : public QObject {
    Q_OBJECT
private slots:
    void rowAtWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("lefts");
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("designed") << 270 << QList<int>{0, 80, 170} << QList<int>{80, 90, 100};
        QTest::newRow("wider: room at the end") << 400 << QList<int>{0, 80, 170} << QList<int>{80, 90, 100};
        QTest::newRow("just the needs") << 120 << QList<int>{0, 30, 70} << QList<int>{30, 40, 50};
    }
    void rowAtWidth()
    {
        QFETCH(int, width);
        QFETCH(QList<int>, lefts);
        QFETCH(QList<int>, widths);
        Row row;
        row.layOut(width);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(row.buttons[i]->x(), lefts.at(i));
            QCOMPARE(row.buttons[i]->width(), widths.at(i));
            QCOMPARE(row.buttons[i]->height(), 20);
        }
    }

    void betweenDesignedAndNeeds()
    {
        Row row;
        row.layOut(195);
        int total = 0;
        const int needs[] = {30, 40, 50}, designed[] = {80, 90, 100};
        for (int i = 0; i < 3; ++i) {
            QVERIFY(row.buttons[i]->width() >= needs[i]);
            QVERIFY(row.buttons[i]->width() <= designed[i]);
            total += row.buttons[i]->width();
        }
        QCOMPARE(total, 195);
        // Never below the needs: the row's minimum is their sum.
        QCOMPARE(row.container.minimumSizeHint().width(), 120);
    }

    // A hidden control takes no room: the others close up.
    void hiddenTakesNoRoom()
    {
        Row row;
        row.buttons[1]->hide();
        row.layOut(270);
        QCOMPARE(row.buttons[0]->x(), 0);
        QCOMPARE(row.buttons[2]->x(), 80);
        QCOMPARE(row.buttons[2]->width(), 100);
    }
};

QTEST_MAIN(TestDesignedSizeItem)
#include "tst_designedsizeitem.moc"
