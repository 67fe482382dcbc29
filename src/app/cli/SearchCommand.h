#pragma once

#include <QStringList>

// faxorders-cli search: the order list of the main window, printed.
int runSearchCommand(const QStringList &arguments);
