#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

// What the commands share: exit codes, parsing with --help, and the fax
// numbers a command works on.
namespace Cli {

inline constexpr int kDone = 0;
inline constexpr int kFailed = 1;  // database or other error
inline constexpr int kRefused = 2; // input refused

// Parses the arguments; returns -1 to go on, or the exit code when parsing
// failed or help was printed.
int parse(QCommandLineParser &parser, const QStringList &arguments, const QString &command);

// The --fax values, or this machine's registered numbers without any.
// Empty, with a message printed, when they cannot be used.
QStringList faxNumbers(const QCommandLineParser &parser);

} // namespace Cli
