#pragma once

#include <QStringList>

// The program's arguments as text, the program's name first. On Windows they
// come from the system's wide command line, so Hangul survives whatever the
// system's ANSI code page is; elsewhere argv is decoded as the locale's text.
QStringList commandLineArguments(int argc, char *argv[]);
