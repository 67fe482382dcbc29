#pragma once

#include <QStringList>

// faxorders-cli print: the order sheet of one order as a PDF file.
int runPrintCommand(const QStringList &arguments);
