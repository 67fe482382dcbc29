// faxorders-cli: the order client's commands without a window, on the same core.

#include "CliSupport.h"
#include "OutputCommands.h"
#include "ReceiptCommands.h"
#include "SearchCommand.h"
#include "platform/CommandLine.h"

#include <QString>
#include <QStringList>

#include <csignal>
#include <cstdio>

namespace {

// Printed to standard output for help, and to standard error when the command is missing or
// unknown.
const char kUsage[] = "Usage: faxorders-cli COMMAND [OPTIONS]\n"
                      "\n"
                      "Commands:\n"
                      "  search   list the orders received on fax numbers in a date range\n"
                      "  confirm  confirm receipt of one order, or of several at once\n"
                      "  poll     list today's orders that wait for this client\n"
                      "  print    write the order sheet of one order (or several) as a PDF file\n"
                      "  export   write one order (or several, one file each) as an Excel 97-2003 workbook\n"
                      "\n"
                      "Run 'faxorders-cli COMMAND --help' for a command's options.\n"
                      "\n"
                      "The database comes from the configuration file (FAXORDERS_CONFIG) and the\n"
                      "variables FAXORDERS_DB_HOST, FAXORDERS_DB_PORT, FAXORDERS_DB_USER,\n"
                      "FAXORDERS_DB_PASSWORD, FAXORDERS_DB_NAME, FAXORDERS_DB_TLS (off, on, verify),\n"
                      "FAXORDERS_DB_TLS_CA and FAXORDERS_DB_DEADLINE (seconds).\n"
                      "\n"
                      "Exit status: 0 done, 1 database or other error (also output that cannot be\n"
                      "written), 2 refused input or setting.\n";

} // namespace

// Dispatches the first argument to a command and returns that command's code after flushing
// standard output.
int main(int argc, char *argv[])
{
#ifdef SIGPIPE
    // A closed pipe is a write error like any other (exit 1), not a signal.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    // No application object: a command runs synchronously and ends, and
    // starting without an event loop keeps each run short.
    QStringList args = commandLineArguments(argc, argv);
    // With no arguments the command is empty, matches nothing, and ends in the usage text with
    // exit 2.
    const QString command = args.size() > 1 ? args.at(1) : QString();

    using Command = int (*)(const QStringList &);
    const std::pair<const char *, Command> commands[] = {
        {"search", runSearchCommand}, {"confirm", runConfirmCommand}, {"poll", runPollCommand},
        {"print", runPrintCommand},   {"export", runExportCommand},
    };
    for (const auto &[name, run] : commands) {
        if (command == QLatin1String(name)) {
            // Removing the command name leaves the program name first and the options after it,
            // the shape the command's QCommandLineParser expects.
            args.removeAt(1);
            // finishOutput turns a failed flush of standard output into exit 1, even when the
            // command itself succeeded.
            return Cli::finishOutput(run(args));
        }
    }
    // Help is recognised only as the first argument; after a command name, the command's own
    // parser handles --help.
    if (command == QLatin1String("--help") || command == QLatin1String("-h") || command == QLatin1String("--help-all")
        || command == QLatin1String("help")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::fputs(kUsage, stderr);
    // An unknown command counts as refused input, matching the exit status the usage describes.
    return 2;
}
