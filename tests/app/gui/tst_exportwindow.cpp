// F5 in the window: the workbook written, the folder opened, the order
// confirmed, the busy indicator gone; and the failures that stop it.
#include "support/WindowFixture.h"
#include "widgets/DataGrid.h"
#include "widgets/FlatButton.h"
#include "widgets/GridModel.h"
#include "widgets/Panel.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMovie>
#include <QStatusBar>

namespace {
const QString kA = QStringLiteral("021112222");
}

class TestExportWindow : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DbConnection> db_;
    std::unique_ptr<WindowFixture> f_;

    QString waiting() { return TestDb::adminSql("select count(*) from jufax where jend='6'"); }

private slots:
    void init()
    {
        db_ = std::make_unique<DbConnection>(TestDb::settings());
        f_ = WindowFixture::withAccounts(*db_, {{kA, "1234"}});
        TestDb::Line().on(QDate::currentDate().toString("yyyy.MM.dd")).fax(kA).addTo(*db_);
    }
    void cleanup() { f_.reset(); }

    void f5WritesOpensAndConfirms()
    {
        MainWindow &w = f_->start();
        w.findChild<QTimer *>("pollTimer")->stop();
        QTest::keyClick(&w, Qt::Key_F5);
        QVERIFY(answered(w));
        const QString folder = f_->exportDir.path() + "/faxprint";
        QVERIFY(QFileInfo::exists(folder + "/" + kA + ".xls"));
        QCOMPARE(f_->messages.openedFolders, QStringList{folder});
        QCOMPARE(waiting(), QStringLiteral("0"));
        QVERIFY(w.findChild<Panel *>("busyPanel")->isHidden());
        QVERIFY(f_->messages.errors.isEmpty());
    }

    // With the order table locked by another session the export waits; the
    // window meanwhile paints, the indicator animates, and no other command
    // starts (keys and clicks are dropped). Once the lock goes the export
    // ends as usual and the status bar says where the file went.
    void slowExportKeepsTheWindowPainting()
    {
        MainWindow &w = f_->start();
        w.findChild<QTimer *>("pollTimer")->stop();
        DbConnection locker(TestDb::settings());
        TestDb::execute(locker, "lock tables jufax write, jumchul write");
        const QString file = f_->exportDir.path() + "/faxprint/" + kA + ".xls";
        auto *busyAnimation = w.findChild<QLabel *>("busyAnimation");
        bool sawBusy = false;
        int paintsWhileBusy = 0;
        struct PaintCounter : QObject {
            int *count;
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::Paint)
                    ++*count;
                return false;
            }
        } counter;
        counter.count = &paintsWhileBusy;
        busyAnimation->installEventFilter(&counter);
        QTimer::singleShot(0, &w, [&] {
            // Inside the export, the worker waiting for the lock.
            sawBusy = w.busy() && w.findChild<Panel *>("busyPanel")->isVisible() && busyAnimation->movie()
                      && busyAnimation->movie()->state() == QMovie::Running;
            busyAnimation->update();
            QCoreApplication::processEvents();
            // No second command: F9, F1 and a click on 검색 are dropped.
            QTest::keyClick(&w, Qt::Key_F9);
            QTest::keyClick(&w, Qt::Key_F1);
            QTest::mouseClick(w.findChild<FlatButton *>("searchButton"), Qt::LeftButton);
            w.pollNewOrders(); // the poll waits its next turn
            QVERIFY(!QFileInfo::exists(file));
            TestDb::execute(locker, "unlock tables");
        });
        QTest::keyClick(&w, Qt::Key_F5);
        QVERIFY(answered(w));
        QVERIFY(sawBusy);
        QVERIFY(paintsWhileBusy > 0);
        QVERIFY(!w.busy());
        QVERIFY(QFileInfo::exists(file));
        QVERIFY(w.findChild<Panel *>("busyPanel")->isHidden());
        QCOMPARE(waiting(), QStringLiteral("0"));
        QVERIFY(f_->messages.errors.isEmpty());
        QVERIFY(f_->messages.beeps() == 0);
        QCOMPARE(w.findChild<QStatusBar *>("statusBar")->currentMessage(),
                 "엑셀 파일을 저장했습니다: " + QDir::toNativeSeparators(file));
    }

    void databaseErrorWritesAndConfirmsNothing()
    {
        MainWindow &w = f_->start();
        w.findChild<QTimer *>("pollTimer")->stop();
        TestDb::adminSql("rename table jumchul to jumchul_away");
        auto restore = qScopeGuard([] { TestDb::adminSql("rename table jumchul_away to jumchul"); });
        w.findChild<FlatButton *>("exportButton")->click();
        QVERIFY(answered(w));
        QCOMPARE(f_->messages.errors.size(), 1);
        QVERIFY(!QFileInfo::exists(f_->exportDir.path() + "/faxprint"));
        QVERIFY(f_->messages.openedFolders.isEmpty());
        QCOMPARE(waiting(), QStringLiteral("1"));
        QVERIFY(w.findChild<Panel *>("busyPanel")->isHidden());
    }

    // An order whose fax number is no file name: a message, nothing written
    // anywhere, nothing confirmed.
    void hostileFaxNumberWritesNothing()
    {
        const QString hostile = QStringLiteral("../x");
        f_.reset();
        TestDb::reset(*db_);
        TestDb::addShop(*db_, "00001", "서울문고");
        TestDb::addAccount(*db_, 1, hostile, "1234");
        TestDb::Line l;
        l.jdate = QDate::currentDate().toString("yyyy.MM.dd");
        l.jktel = hostile;
        TestDb::addLine(*db_, l);
        f_ = std::make_unique<WindowFixture>();
        f_->registerNumbers(hostile + "(1234)");
        MainWindow &w = f_->start();
        w.findChild<QTimer *>("pollTimer")->stop();
        QCOMPARE(w.findChild<DataGrid *>("orderList")->model()->rowCount(), 1);
        w.findChild<FlatButton *>("exportButton")->click();
        QVERIFY(answered(w));
        QCOMPARE(f_->messages.errors.size(), 1);
        QVERIFY2(f_->messages.errors.first().contains("팩스번호"), qPrintable(f_->messages.errors.first()));
        QCOMPARE(QDir(f_->exportDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
        QVERIFY(f_->messages.openedFolders.isEmpty());
        QCOMPARE(waiting(), QStringLiteral("1"));
    }

    void unwritableFolderConfirmsNothing()
    {
        QFile blocker(f_->exportDir.path() + "/faxprint");
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
        blocker.close();
        MainWindow &w = f_->start();
        w.findChild<QTimer *>("pollTimer")->stop();
        w.findChild<FlatButton *>("exportButton")->click();
        QVERIFY(answered(w));
        QCOMPARE(f_->messages.errors.size(), 1);
        QVERIFY(f_->messages.errors.first().contains("폴더"));
        QCOMPARE(waiting(), QStringLiteral("1"));
        QVERIFY(f_->messages.openedFolders.isEmpty());
    }
};

QTEST_MAIN(TestExportWindow)
#include "tst_exportwindow.moc"
