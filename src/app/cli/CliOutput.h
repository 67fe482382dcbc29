#pragma once

#include "orders/OrderListRow.h"

#include <QString>
#include <QStringList>

// Tab-separated lines in UTF-8; tab, line breaks and backslash inside a value
// are written as \t, \n, \r and \\, any other control character as \xHH
// (or \uHHHH), so each row stays one line and nothing drives the terminal.
void printRow(const QStringList &values);

// The orders listed, one line each, their values in the order of
// OrderListRow::fieldNames(), as printRow writes them.
void printRows(const QList<OrderListRow> &rows);

// A message for the user on standard error.
void printError(const QString &message);
