#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdio>

// Realistic order data for the demo and the benchmarks, written as SQL in
// CP949 bytes for a latin1 connection.
struct SampleDataOptions {
    QDate lastDay = QDate::currentDate();
    int days = 14;
    QStringList faxNumbers; // receiving numbers; the first ones get accounts
    qint64 lines = 0;       // 0: a small demo set (several orders a day per number)
    unsigned seed = 20091001;
};

// The demo's receiving numbers and the passwords of their accounts.
QStringList demoFaxNumbers();
QStringList demoPasswords();

// Writes DELETEs of the three tables and the INSERTs of the data.
void writeSampleData(const SampleDataOptions &options, std::FILE *out);
