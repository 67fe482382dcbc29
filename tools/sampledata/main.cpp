// Writes sample order data as SQL for the private database:
//   faxorders-sample-data [--lines N] [--faxes M] [--days D] [--last-day YYYY-MM-DD]
// Without --lines, the small demo set of the three demo numbers.

#include "SampleData.h"

#include <QCommandLineParser>
#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("lines"), QStringLiteral("Order lines to write."), QStringLiteral("N")});
    parser.addOption(
        {QStringLiteral("faxes"), QStringLiteral("Receiving numbers (with --lines)."), QStringLiteral("M")});
    parser.addOption({QStringLiteral("days"), QStringLiteral("Days back from the last day."), QStringLiteral("D")});
    parser.addOption({QStringLiteral("last-day"), QStringLiteral("Last day (default today)."), QStringLiteral("DATE")});
    parser.process(app);

    // Starts from the three demo numbers. Generated numbers are appended after them, so the demo
    // numbers keep their accounts.
    SampleDataOptions options;
    options.faxNumbers = demoFaxNumbers();
    if (parser.isSet(QStringLiteral("lines"))) {
        options.lines = parser.value(QStringLiteral("lines")).toLongLong();
        // This default applies only with --lines. An explicit --days, read below, overrides it
        // either way.
        options.days = 365;
        const int faxes = parser.value(QStringLiteral("faxes")).toInt();
        // Adds numbers until there are faxes of them; a --faxes value of 3 or less adds none. For
        // i=3, this gives "05" followed by 10023757.
        for (int i = int(options.faxNumbers.size()); i < faxes; ++i)
            options.faxNumbers << QStringLiteral("0%1%2").arg(2 + i % 60).arg(10000000 + i * 7919);
    }
    if (parser.isSet(QStringLiteral("days")))
        options.days = parser.value(QStringLiteral("days")).toInt();
    if (parser.isSet(QStringLiteral("last-day")))
        options.lastDay = QDate::fromString(parser.value(QStringLiteral("last-day")), Qt::ISODate);
    writeSampleData(options, stdout);
    return 0;
}
