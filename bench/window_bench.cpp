// The main window: time from process start to the first search shown, and
// the time to rebuild the detail per move of the list's current row.
//   window_bench startup        (on the configured database, machine settings as set)
//   window_bench moves FAX...   (500 moves over a 10-day list of those numbers)
//   window_bench lockgap        (the longest time between two paints of the
//                                window while another session holds the
//                                order table locked for 10 s, per command)
#include "BenchSupport.h"
#include "PaintClock.h"
#include "WindowAnswers.h"

#include "AppError.h"
#include "app/gui/MainWindow.h"
#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/StatementBuilder.h"
#include "receipt/ReceiptConfirmation.h"
#include "report/Fonts.h"
#include "widgets/DataGrid.h"
#include "widgets/GridModel.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <QtTest>
#include <cstdio>
#include <ctime>
#include <thread>
#include <unistd.h>

namespace {

// Milliseconds since this process started, from the kernel's record of it.
double msSinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double startTicks = fields.value(19).toDouble(); // field 22 of the whole line
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return (now.tv_sec + now.tv_nsec / 1e9 - startTicks / double(sysconf(_SC_CLK_TCK))) * 1000.0;
}

// Message boxes and questions answered at once: a bench has nobody to click them.
class QuietInteraction : public Interaction {
public:
    void inform(QWidget *, const QString &) override { }
    void warn(QWidget *, const QString &) override { }
    void error(QWidget *, const QString &) override { }
    bool ask(QWidget *, const QString &) override { return false; }
    void preview(QWidget *, const ReportLayout &) override { }
    void beep() override { }
    void playSound(const QString &, std::function<void()>) override { }
    void pause(int) override { }
    void openFolder(const QString &) override { }
};

// The longest gap between two paints while another session holds the order
// table locked for `lockMs`, `command` started as the lock begins.
qint64 gapUnderLock(MainWindow &window, int lockMs, const std::function<void()> &command)
{
    std::atomic<int> locked{0}; // 1 held, -1 failed
    std::thread holder([&] {
        try {
            DbConnection other(AppConfig::load().database);
            auto run = [&other](const char *sql) {
                StatementBuilder statement;
                statement.add(QString::fromLatin1(sql));
                other.execute(statement.statement());
            };
            run("lock tables jufax write");
            locked = 1;
            std::this_thread::sleep_for(std::chrono::milliseconds(lockMs));
            run("unlock tables");
        } catch (const AppError &) {
            locked = -1;
        }
    });
    while (locked == 0)
        std::this_thread::yield();
    if (locked < 0) {
        holder.join();
        return -1;
    }
    PaintClock paints(&window);
    paints.start();
    QTimer::singleShot(0, &window, command);
    QTest::qWait(lockMs);
    holder.join();
    const bool answered = QTest::qWaitFor([&] { return !window.waitsOnServer(); }, 60000);
    const qint64 gap = paints.stop();
    return answered ? gap : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installFontSubstitutes();
    const QStringList args = app.arguments();
    const QString mode = args.value(1);

    if (mode == QLatin1String("startup")) {
        MainWindow window(AppConfig::load());
        window.show();
        if (!QTest::qWaitFor([&] { return window.startupDone(); }, 30000) || !waitForAnswers(window))
            return 1;
        QApplication::processEvents(); // the first rows painted
        window.repaint();
        const double startup = msSinceProcessStart();
        std::printf("startup_ms %.1f orders %d\n", startup,
                    window.findChild<DataGrid *>("orderList")->model()->rowCount());
        Bench::tableRow(QStringLiteral("start to first search shown ms"), QString::number(startup, 'f', 1));
        return 0;
    }

    if (mode == QLatin1String("moves")) {
        MainWindow window(AppConfig::load());
        window.show();
        if (!QTest::qWaitFor([&] { return window.startupDone(); }, 30000) || !waitForAnswers(window))
            return 1;
        window.findChild<QComboBox *>("faxChoiceBox")->clear();
        window.findChild<QComboBox *>("faxChoiceBox")->addItems(QStringList{QStringLiteral("전체")} + args.mid(2));
        window.findChild<QComboBox *>("faxChoiceBox")->setCurrentIndex(0);
        window.findChild<QDateEdit *>("fromDate")->setDate(QDate::currentDate().addDays(-10));
        window.findChild<QDateEdit *>("toDate")->setDate(QDate::currentDate());
        window.searchOrders();
        if (!QTest::qWaitFor([&] { return !window.waitsOnServer(); }, 60000))
            return 1;
        const int rows = window.findChild<DataGrid *>("orderList")->model()->rowCount();
        // Each move until its lines are shown (read by the worker for an order
        // not read since the refresh, kept for one seen), alone or with the
        // window painted after it.
        auto measure = [&](int moves, bool paint, qsizetype &lines) {
            std::vector<double> samples;
            for (int i = 1; i <= moves; ++i) {
                QElapsedTimer t;
                t.start();
                window.findChild<DataGrid *>("orderList")->setCurrentRow(i % qMax(1, rows));
                waitForAnswers(window);
                if (paint)
                    window.repaint();
                samples.push_back(double(t.nsecsElapsed()) / 1e6);
                lines += window.findChild<DataGrid *>("orderLines")->model()->rowCount();
            }
            std::sort(samples.begin(), samples.end());
            return samples;
        };
        qsizetype lines = 0;
        const int moves = qMin(250, qMax(1, rows - 1));
        const std::vector<double> fresh = measure(moves, false, lines);
        const std::vector<double> seen = measure(moves, false, lines);
        const std::vector<double> painted = measure(moves, true, lines);
        std::printf("orders %d, lines shown per move %.1f\n", rows, double(lines) / (3.0 * moves));
        auto print = [](const char *what, const std::vector<double> &samples) {
            std::printf("%-52s median %.3f ms, p90 %.3f ms\n", what, Bench::median(samples),
                        samples[samples.size() * 9 / 10]);
        };
        print("row move to an order not read yet, lines shown:", fresh);
        print("row move to a seen order, lines shown:", seen);
        print("row move to a seen order, whole window painted:", painted);
        Bench::tableRow(QStringLiteral("list row move to an order not read yet, lines shown ms"),
                        QString::number(Bench::median(fresh), 'f', 2));
        Bench::tableRow(QStringLiteral("list row move to a seen order, lines shown ms"),
                        QString::number(Bench::median(seen), 'f', 3));
        Bench::tableRow(QStringLiteral("list row move, rebuilt and whole window painted ms"),
                        QString::number(Bench::median(painted), 'f', 2));
        return 0;
    }
    if (mode == QLatin1String("lockgap")) {
        QuietInteraction quiet;
        MainWindow window(AppConfig::load(), quiet);
        window.show();
        if (!QTest::qWaitFor([&] { return window.startupDone() && !window.waitsOnServer(); }, 30000))
            return 1;
        window.findChild<QTimer *>("pollTimer")->stop();
        auto *list = window.findChild<DataGrid *>("orderList");
        if (list->model()->rowCount() < 3) {
            std::fprintf(stderr, "lockgap: the list needs 3 orders\n");
            return 1;
        }
        constexpr int kLockMs = 10000;
        auto report = [](const char *what, qint64 gap) {
            std::printf("%-58s longest frame gap %6lld ms\n", what, gap);
            Bench::tableRow(QStringLiteral("%1, 10 s table lock: longest frame gap ms").arg(QLatin1String(what)),
                            QString::number(gap));
        };
        // The same confirmation statement sent on the window's own thread, as
        // the window did before it had a worker.
        const OrderKey current = window.currentOrder().key();
        DbConnection windowThread(AppConfig::load().database);
        report("F9 statement on the window's thread (before)", gapUnderLock(window, kLockMs, [&] {
                   try {
                       ReceiptConfirmation::confirm(windowThread, current, QTime::currentTime());
                   } catch (const DbError &) {
                   }
               }));
        report("F9 through the window's worker",
               gapUnderLock(window, kLockMs, [&] { QTest::keyClick(list->view(), Qt::Key_F9); }));
        report("new-order poll through the window's worker",
               gapUnderLock(window, kLockMs, [&] { window.pollNewOrders(); }));
        report("F1 search through the window's worker",
               gapUnderLock(window, kLockMs, [&] { QTest::keyClick(list->view(), Qt::Key_F1); }));
        report("row move to an order not read yet through the window's worker",
               gapUnderLock(window, kLockMs, [&] { list->setCurrentRow(list->model()->rowCount() - 1); }));
        return 0;
    }
    std::fprintf(stderr, "usage: window_bench startup | moves FAX... | lockgap\n");
    return 2;
}
