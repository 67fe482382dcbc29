#pragma once

#include <QList>
#include <QString>

// This machine's registered fax numbers and the detail sort choice, kept as
// two per-machine string values.
namespace ClientSettings {

inline constexpr int kMaxEntries = 20;
const QString &key();         // "SOFTWARE\KARNOVA\"
const QString &numbersName(); // fax_client_no
const QString &sortName();    // fax_client_sort

struct Entry {
    QString number;   // cleaned fax number
    QString password; // the account's password as stored with it
    QString text;     // the entry as stored: number(password)
};

// "021112222(1234),0311234567(5678)": at most 20 entries, empty pieces skipped.
QList<Entry> parse(const QString &list);
QList<Entry> readEntries();
QStringList readNumbers();

// A number as a registered entry should hold it: digits and "-" only.
bool isWellFormedNumber(const QString &number);

// Names the settings file and an entry whose number is malformed (its
// password masked).
QString malformedEntryMessage(const Entry &entry);

} // namespace ClientSettings
