#pragma once

#include <QStringList>

// faxorders-cli print: the order sheet of one order as a PDF file.
int runPrintCommand(const QStringList &arguments);

// faxorders-cli export: one order as an .xls workbook.
int runExportCommand(const QStringList &arguments);
