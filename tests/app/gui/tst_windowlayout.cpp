// The window resizes and maximises with the grids taking the space, and
// comes back as this user left it (geometry, splitter, columns' widths and
// order); the first start keeps the designed layout.
#include "support/WindowFixture.h"

#include <QHeaderView>
#include <QSettings>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>

namespace {

const QString kA = QStringLiteral("021112222");

} // namespace

class TestWindowLayout : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DbConnection> db_;
    std::unique_ptr<WindowFixture> f_;
    std::unique_ptr<QTemporaryDir> userSettings_;

    QHeaderView *columns(MainWindow &w, const char *grid)
    {
        return w.findChild<DataGrid *>(grid)->view()->horizontalHeader();
    }

private slots:
    void init()
    {
        // The user's own settings in a fresh folder for every case.
        userSettings_ = std::make_unique<QTemporaryDir>();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userSettings_->path());
        db_ = std::make_unique<DbConnection>(TestDb::settings());
        TestDb::reset(*db_);
        TestDb::addAccount(*db_, 1, kA, "1234");
        f_ = std::make_unique<WindowFixture>();
        f_->registerNumbers(kA + "(1234)");
    }
    void cleanup() { f_.reset(); }

    void resizeAndMaximise_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("accountPanel");
        QTest::newRow("larger") << QSize(1400, 950) << QSize(572, 530);
        QTest::newRow("shorter") << QSize(1100, 500) << QSize(572, 500);
    }
    void resizeAndMaximise()
    {
        QFETCH(QSize, size);
        MainWindow &w = f_->start();
        QVERIFY(w.maximumSize().width() > w.minimumSize().width());
        QVERIFY(w.maximumSize().height() > w.minimumSize().height());
        w.resize(size);
        QCOMPARE(w.size(), size);
        const int bar = MainWindow::kStatusBarHeight;
        QCOMPARE(w.findChild<Panel *>("searchBar")->width(), size.width());
        QCOMPARE(w.findChild<QSplitter *>("splitter")->geometry(),
                 QRect(0, 77, size.width(), size.height() - 77 - bar));
        QCOMPARE(w.findChild<QStatusBar *>("statusBar")->geometry(), QRect(0, size.height() - bar, size.width(), bar));
        // Both grids fill the splitter's width; the overlay panels stay
        // centred, the account panel at its designed size where the window
        // has room, else as high as the window and wholly inside it.
        QCOMPARE(w.findChild<DataGrid *>("orderList")->width(), size.width());
        QCOMPARE(w.findChild<DataGrid *>("orderLines")->width(), size.width());
        const QSize outer = w.frameGeometry().size();
        auto *account = w.findChild<Panel *>("accountPanel");
        QTEST(account->size(), "accountPanel");
        const QPoint centred(outer.width() / 2 - account->width() / 2, outer.height() / 2 - account->height() / 2);
        QCOMPARE(account->pos(), QPoint(centred.x(), qBound(0, centred.y(), size.height() - account->height())));
        QVERIFY(w.rect().contains(account->geometry()));

        w.showMaximized();
        QTRY_VERIFY(w.isMaximized());
        QCOMPARE(w.findChild<QSplitter *>("splitter")->width(), w.width());
        QCOMPARE(w.findChild<QStatusBar *>("statusBar")->geometry().bottom(), w.height() - 1);
    }

    void firstStartKeepsTheDesignedLayout()
    {
        MainWindow &w = f_->start();
        QVERIFY(!w.restoreLayout());
        QCOMPARE(w.size(), QSize(1028, 713 + MainWindow::kStatusBarHeight));
        QCOMPARE(w.findChild<QSplitter *>("splitter")->sizes().first(), 241);
        QCOMPARE(columns(w, "orderList")->sectionSize(6), 165);
        QCOMPARE(columns(w, "orderList")->visualIndex(6), 6);
    }

    void layoutComesBackAsTheUserLeftIt()
    {
        {
            MainWindow &w = f_->start();
            w.resize(1240, 820);
            w.findChild<QSplitter *>("splitter")->setSizes({400, 820 - 77 - MainWindow::kStatusBarHeight - 403});
            columns(w, "orderList")->resizeSection(6, 250);
            columns(w, "orderList")->moveSection(6, 0);
            columns(w, "orderLines")->resizeSection(2, 300);
            columns(w, "orderList")->hideSection(1); // as a layout saved when the order number was not shown
            w.close();
        }
        f_ = std::make_unique<WindowFixture>();
        f_->registerNumbers(kA + "(1234)");
        MainWindow &w = f_->start();
        QVERIFY(w.restoreLayout());
        QCOMPARE(w.size(), QSize(1240, 820));
        QCOMPARE(w.findChild<QSplitter *>("splitter")->sizes().first(), 400);
        QCOMPARE(columns(w, "orderList")->sectionSize(6), 250);
        QCOMPARE(columns(w, "orderList")->visualIndex(6), 0);
        QCOMPARE(columns(w, "orderLines")->sectionSize(2), 300);
        // Which columns show is the program's: the order number shows, 전송일 does not.
        QVERIFY(!columns(w, "orderList")->isSectionHidden(1));
        QVERIFY(columns(w, "orderList")->isSectionHidden(2));
        // Kept in the user's own settings, not the machine's.
        QVERIFY(QFileInfo(QSettings(QSettings::UserScope, "faxorders", "window").fileName())
                    .absoluteFilePath()
                    .startsWith(userSettings_->path()));
        // A search keeps the columns as restored.
        QTest::mouseClick(w.findChild<FlatButton *>("searchButton"), Qt::LeftButton);
        QCOMPARE(columns(w, "orderList")->sectionSize(6), 250);
        QCOMPARE(columns(w, "orderList")->visualIndex(6), 0);
    }

    // Columns saved before the lines' grid had its shop column (seven of
    // them) still come back; the shop column stays hidden for one shop.
    void linesColumnsSavedBeforeTheShopColumn()
    {
        {
            MainWindow &w = f_->start();
            w.close();
        }
        QStandardItemModel sevenColumns(0, 7);
        QTableView old;
        old.setModel(&sevenColumns);
        for (int c = 0; c < 7; ++c)
            old.horizontalHeader()->resizeSection(c, 60 + c);
        old.horizontalHeader()->resizeSection(2, 300);
        old.horizontalHeader()->moveSection(6, 0);
        QSettings(QSettings::UserScope, "faxorders", "window")
            .setValue("window/orderLinesColumns", old.horizontalHeader()->saveState());
        TestDb::Line().on(QDate::currentDate().toString("yyyy.MM.dd")).addTo(*db_);
        f_ = std::make_unique<WindowFixture>();
        f_->registerNumbers(kA + "(1234)");
        MainWindow &w = f_->start();
        QVERIFY(w.restoreLayout());
        QCOMPARE(columns(w, "orderLines")->sectionSize(2), 300);
        QCOMPARE(columns(w, "orderLines")->visualIndex(6), 0);
        QCOMPARE(columns(w, "orderLines")->count(), 8);
        QVERIFY(columns(w, "orderLines")->isSectionHidden(7));
    }
};

QTEST_MAIN(TestWindowLayout)
#include "tst_windowlayout.moc"
