// The main window: time from process start to the first search shown, and
// the time to rebuild the detail per move of the list's current row.
//   window_bench startup        (on the configured database, machine settings as set)
//   window_bench moves FAX...   (500 moves over a 10-day list of those numbers)
#include "BenchSupport.h"

#include "app/gui/MainWindow.h"
#include "widgets/DataGrid.h"
#include "widgets/GridModel.h"
#include "report/Fonts.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <QtTest>
#include <cstdio>
#include <ctime>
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
        if (!QTest::qWaitFor([&] { return window.startupDone(); }, 30000))
        return 1;
        QApplication::processEvents(); // the first rows painted
        window.repaint();
        const double startup = msSinceProcessStart();
        std::printf("startup_ms %.1f orders %d\n", startup, window.findChild<DataGrid *>("orderList")->model()->rowCount());
        Bench::tableRow(QStringLiteral("start to first search shown ms"), QString::number(startup, 'f', 1));
        return 0;
    }

    if (mode == QLatin1String("moves")) {
        MainWindow window(AppConfig::load());
        window.show();
        if (!QTest::qWaitFor([&] { return window.startupDone(); }, 30000))
        return 1;
        window.findChild<QComboBox *>("faxChoiceBox")->clear();
        window.findChild<QComboBox *>("faxChoiceBox")->addItems(QStringList{QStringLiteral("전체")} + args.mid(2));
        window.findChild<QComboBox *>("faxChoiceBox")->setCurrentIndex(0);
        window.findChild<QDateEdit *>("fromDate")->setDate(QDate::currentDate().addDays(-10));
        window.findChild<QDateEdit *>("toDate")->setDate(QDate::currentDate());
        window.searchOrders();
        const int rows = window.findChild<DataGrid *>("orderList")->model()->rowCount();
        // Rebuild alone (statement, rows, grid model), then with the window painted after each move.
        auto measure = [&](bool paint, qsizetype &lines) {
            std::vector<double> samples;
            for (int i = 1; i <= 500; ++i) {
                QElapsedTimer t;
                t.start();
                window.findChild<DataGrid *>("orderList")->setCurrentRow(i % qMax(1, rows));
                if (paint)
                    window.repaint();
                samples.push_back(double(t.nsecsElapsed()) / 1e6);
                lines += window.findChild<DataGrid *>("orderLines")->model()->rowCount();
            }
            std::sort(samples.begin(), samples.end());
            return samples;
        };
        qsizetype lines = 0;
        const std::vector<double> rebuild = measure(false, lines);
        const std::vector<double> painted = measure(true, lines);
        std::printf("orders %d, lines shown per move %.1f\n", rows, double(lines) / 1000);
        std::printf("row move, detail rebuilt:          median %.2f ms, p90 %.2f ms\n", Bench::median(rebuild),
                    rebuild[rebuild.size() * 9 / 10]);
        std::printf("row move, rebuilt and window painted: median %.2f ms, p90 %.2f ms\n", Bench::median(painted),
                    painted[painted.size() * 9 / 10]);
        Bench::tableRow(QStringLiteral("list row move, detail rebuilt ms"), QString::number(Bench::median(rebuild), 'f', 2));
        Bench::tableRow(QStringLiteral("list row move, rebuilt and whole window painted ms"),
                        QString::number(Bench::median(painted), 'f', 2));
        return 0;
    }
    std::fprintf(stderr, "usage: window_bench startup | moves FAX...\n");
    return 2;
}
