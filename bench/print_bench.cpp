// Laying out and writing the PDF of a 1,000-line order sheet.
#include "BenchSupport.h"

#include "output/OrderSheet.h"
#include "output/SafeFile.h"
#include "report/Fonts.h"
#include "report/ReportPainter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char *argv[])
{
    // Without a platform setting the offscreen platform is used, so the program runs with no
    // screen; a value already set is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Font substitutes are installed before any layout measures text.
    installFontSubstitutes();
    OrderListRow order;
    order.shopName = QStringLiteral("교보문고 광화문점");
    order.recipientName = QStringLiteral("벨모라 출판");
    order.faxNumber = QStringLiteral("0212345678");
    order.date = QStringLiteral("2026.12.12");
    order.shopAddress = QStringLiteral("서울특별시 종로구 세종대로 1");
    order.quantity = QStringLiteral("12,345");
    QList<OrderSheet::Line> lines;
    // 1,000 lines, each with an ISBN of 9791234 plus i in six digits, a quantity of i % 40 + 1,
    // and a note on every third line.
    for (int i = 0; i < 1000; ++i)
        lines.append({QStringLiteral("9791234%1").arg(i, 6, 10, QLatin1Char('0')),
                      QStringLiteral("우리말 맞춤법 사전 제%1권").arg(i), QString::number(i % 40 + 1),
                      QStringLiteral("문학동네"), QStringLiteral("15000"),
                      i % 3 ? QString() : QStringLiteral("**급함")});
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/sheet.pdf");
    int pages = 0;
    double layoutMs = 0;
    // Each of the 9 timed runs (after a warm-up) covers layout and PDF; pages and layoutMs keep
    // the values of the last run.
    const double total = Bench::medianMs(9, [&] {
        QElapsedTimer t;
        t.start();
        const ReportLayout layout = OrderSheet::layout(order, lines);
        layoutMs = double(t.nsecsElapsed()) / 1e6;
        pages = int(layout.pages.size());
        ReportPainter::writePdf(layout, path);
    });
    std::printf("1,000-line order sheet: %d pages, layout %.1f ms, layout and PDF median %.1f ms (%lld KiB)\n", pages,
                layoutMs, total, static_cast<long long>(QFileInfo(path).size() / 1024));
    Bench::tableRow(QStringLiteral("1,000-line sheet, layout and PDF ms"), QString::number(total, 'f', 1));

    // What writing the file safely costs: the PDF made in memory, then
    // written whole (temporary file, checked writes, flushed to disk, renamed)
    // against a plain unchecked write of the same bytes.
    const ReportLayout layout = OrderSheet::layout(order, lines);
    // The PDF made in memory only, so its cost can be told apart from writing.
    const double inMemory = Bench::medianMs(9, [&] { ReportPainter::pdf(layout); });
    const QByteArray bytes = ReportPainter::pdf(layout);
    const double safe = Bench::medianMs(21, [&] { SafeFile::write(path, bytes); });
    // The plain write checks nothing; the file closes when f leaves the lambda, inside the timing.
    const double plain = Bench::medianMs(21, [&] {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    });
    std::printf("  of which: PDF in memory %.1f ms; safe write %.2f ms (plain write %.2f ms)\n", inMemory, safe, plain);
    // Both figures write the same bytes to the same path, 21 runs each.
    Bench::tableRow(QStringLiteral("1,000-line sheet PDF, safe write ms (yardstick: plain write)"),
                    QString::number(safe, 'f', 2), QString::number(plain, 'f', 2));
    return 0;
}
