#pragma once

#include <QString>
#include <QStringList>

// Tab-separated lines in UTF-8; tab, line breaks and backslash inside a value
// are written as \t, \n, \r and \\, any other control character as \xHH
// (or \uHHHH), so each row stays one line and nothing drives the terminal.
void printRow(const QStringList &values);

class Query;

// Every row of an open query, the given columns in order, as printRow writes them.
void printRows(const Query &query, const QStringList &fields);

// A message for the user on standard error.
void printError(const QString &message);
