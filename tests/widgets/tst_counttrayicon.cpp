// The tray icon's count: drawn on the icon and said in the tool tip.
#include "widgets/CountTrayIcon.h"

#include <QtTest>

class TestCountTrayIcon : public QObject {
    Q_OBJECT
private slots:
    void countOnTheIcon_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("badge");
        QTest::newRow("none") << 0 << false;
        QTest::newRow("three") << 3 << true;
        QTest::newRow("many") << 120 << true;
    }
    void countOnTheIcon()
    {
        QFETCH(int, count);
        QFETCH(bool, badge);
        CountTrayIcon tray;
        tray.showCount(count, QStringLiteral("수신대기 주문 %1건").arg(count));
        QCOMPARE(tray.count(), count);
        QCOMPARE(tray.toolTip(), QStringLiteral("수신대기 주문 %1건").arg(count));
        for (int size : {16, 32, 64}) {
            const QImage image = tray.icon().pixmap(size, size).toImage();
            QCOMPARE(image.size(), QSize(size, size));
            // The badge's red fills much of the upper right quarter; the fax has none.
            int red = 0;
            for (int y = 0; y < size / 2; ++y)
                for (int x = size / 2; x < size; ++x) {
                    const QColor c = image.pixelColor(x, y);
                    red += c.red() > 180 && c.green() < 80 && c.alpha() > 200;
                }
            QCOMPARE(red > size * size / 4 / 4, badge);
        }
    }
};

QTEST_MAIN(TestCountTrayIcon)
#include "tst_counttrayicon.moc"
