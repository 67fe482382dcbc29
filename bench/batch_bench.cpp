// The morning batch on the command line: fifty waiting orders of 20 lines
// each on two fax numbers of a generated database; every waiting order
// selected, printed to one PDF, exported one workbook each, and confirmed,
// each a whole faxorders-cli process (start and connection included).
//   bench_batch [RUNS]
#include "BenchSupport.h"

#include "config/AppConfig.h"
#include "db/DbConnection.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// The generated orders alternate between these two numbers, kOrders orders of kLines lines each.
const QStringList kNumbers{QStringLiteral("0700000001"), QStringLiteral("0700000002")};
constexpr int kOrders = 50;
constexpr int kLines = 20;

// Runs the command line; its output lines, or an empty list when it failed.
QStringList cli(const QStringList &args, double &ms)
{
    QProcess p;
    QElapsedTimer t;
    t.start();
    // The time covers the process's start, its connection, its work and its exit; waitForFinished
    // allows at most two minutes.
    p.start(QStringLiteral(FAXORDERS_CLI_PATH), args);
    p.waitForFinished(120000);
    ms = double(t.nsecsElapsed()) / 1e6;
    // On failure the standard error is echoed and the result is empty, so the counts derived from
    // it become 0 or, for the search, -1.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(args.join(' ')), p.readAllStandardError().constData());
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

} // namespace

int main(int argc, char **argv)
{
    // Without an argument there are 7 timed runs; the loop below adds one warm-up run.
    const int runs = argc > 1 ? std::atoi(argv[1]) : 7;
    DbConnection db(AppConfig::load().database);
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd"));
    // The numbers as a quoted SQL list: '0700000001','0700000002'.
    const QString numbers = QStringLiteral("'%1'").arg(kNumbers.join(QStringLiteral("','")));
    // Old lines of the two numbers are removed, so every start of the program works on the same 50
    // × 20 = 1,000 lines.
    Bench::execute(db, QStringLiteral("delete from jufax where jktel in (%1)").arg(numbers));
    QStringList rows;
    for (int o = 0; o < kOrders; ++o) {
        for (int l = 0; l < kLines; ++l) {
            rows << QStringLiteral("('%1','%2','%3','%4','00001','00001','벨모라','배치 도서 "
                                   "%5','3','문학동네','12000','','97889%6','6','','','','김철수','0')")
                        .arg(today, QStringLiteral("08:%1").arg(o, 2, 10, QLatin1Char('0')),
                             QStringLiteral("9%1").arg(o, 5, 10, QLatin1Char('0')), kNumbers.at(o % 2))
                        .arg(l + 1)
                        .arg(o * kLines + l, 8, 10, QLatin1Char('0'));
        }
    }
    // All 1,000 lines go in as one insert statement.
    Bench::execute(
        db, QStringLiteral("insert into jufax (jdate,jtime,jpno,jktel,jkcode,jkfcode,jkfname,jdname,jqnty,jcname,"
                           "jsucost,jbigo,jisbn,jend,jsenddate,jsendtime,jendmsg,jkddname,jcheck) values ")
                + rows.join(QLatin1Char(',')));
    // Before each run every line of the two numbers goes back to jend '6' with its send time and
    // message cleared, so each confirm finds the same orders again. It runs once more after the
    // loop to leave them that way.
    const QString reset =
        QStringLiteral("update jufax set jend='6', jsendtime='', jendmsg='' where jktel in (%1)").arg(numbers);

    QTemporaryDir dir;
    // Exported workbooks land in the temporary folder, which is removed with it when main returns.
    qputenv("FAXORDERS_EXPORT_FOLDER", QFile::encodeName(dir.path()));
    // Each number with its account's password, as the commands ask.
    const QStringList entries = Bench::giveAccounts(db, kNumbers);
    const QStringList faxes{QStringLiteral("--fax"), entries.at(0), QStringLiteral("--fax"), entries.at(1)};
    // The command line takes ISO dates, while the table stores year.month.day.
    const QString iso = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    std::vector<double> search, print, exportAll, confirm, whole;
    qsizetype printed = 0, exported = 0, changed = 0, found = 0;
    for (int i = 0; i <= runs; ++i) { // the first run warms up
        Bench::execute(db, reset);
        double s = 0, p = 0, e = 0, c = 0;
        // The search count is one less than the number of its output lines.
        found = cli(QStringList{QStringLiteral("search"), QStringLiteral("--from"), iso, QStringLiteral("--to"), iso}
                        + faxes,
                    s)
                    .size()
                - 1;
        printed = cli(QStringList{QStringLiteral("print"), QStringLiteral("--waiting"), QStringLiteral("--pdf"),
                                  dir.filePath("batch.pdf")}
                          + faxes,
                      p)
                      .size();
        exported = cli(QStringList{QStringLiteral("export"), QStringLiteral("--waiting")} + faxes, e).size();
        changed = 0;
        // A confirm line counts when its third tab-separated field is "changed".
        for (const QString &line : cli(QStringList{QStringLiteral("confirm"), QStringLiteral("--waiting")} + faxes, c))
            changed += line.section(QLatin1Char('\t'), 2, 2) == QLatin1String("changed");
        // The first run's times are dropped. The counts printed are those of the last run.
        if (i == 0)
            continue;
        search.push_back(s);
        print.push_back(p);
        exportAll.push_back(e);
        confirm.push_back(c);
        // The whole figure is the sum of one run's print and confirm times, so its median is taken
        // over the sums, not made from the two medians.
        whole.push_back(p + c);
    }
    Bench::execute(db, reset);
    std::printf("batch of %d waiting orders x %d lines (found %lld, printed %lld, exported %lld, confirmed %lld), "
                "medians of %d runs, whole processes:\n",
                kOrders, kLines, static_cast<long long>(found), static_cast<long long>(printed),
                static_cast<long long>(exported), static_cast<long long>(changed), runs);
    std::printf("  search of the two numbers today        %8.1f ms\n", Bench::median(search));
    std::printf("  print --waiting (one PDF)              %8.1f ms\n", Bench::median(print));
    std::printf("  export --waiting (one workbook each)   %8.1f ms\n", Bench::median(exportAll));
    std::printf("  confirm --waiting                      %8.1f ms\n", Bench::median(confirm));
    std::printf("  whole batch: print and confirm         %8.1f ms (goal: under 2000)\n", Bench::median(whole));
    Bench::tableRow(QStringLiteral("batch of 50 waiting orders x 20 lines: print --waiting to one PDF, process ms"),
                    QString::number(Bench::median(print), 'f', 1));
    Bench::tableRow(QStringLiteral("batch of 50: export --waiting, one workbook each, process ms"),
                    QString::number(Bench::median(exportAll), 'f', 1));
    Bench::tableRow(QStringLiteral("batch of 50: confirm --waiting, process ms"),
                    QString::number(Bench::median(confirm), 'f', 1));
    Bench::tableRow(QStringLiteral("batch of 50: select, print and confirm, process ms"),
                    QString::number(Bench::median(whole), 'f', 1));
    return 0;
}
