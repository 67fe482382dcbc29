#pragma once

#include "ClientSettings.h"

#include <QList>
#include <QString>
#include <QStringList>

// This machine's registered fax numbers as the account panel edits them:
// the entries in order, one of them selected. An entry whose account could
// not be verified at startup keeps its place with an empty text, so that it
// is shown but not written back.
class RegisteredNumbers {
public:
    using Entry = ClientSettings::Entry;

    RegisteredNumbers() = default;
    // The stored text ("number(password),..."; at most 20 entries), the last one selected.
    static RegisteredNumbers fromText(const QString &settingsText);

    const QList<Entry> &entries() const { return entries_; }
    int size() const { return int(entries_.size()); }
    bool isEmpty() const { return entries_.isEmpty(); }
    // The numbers in order, as the panel's list shows them.
    QStringList numbers() const;
    // Every entry's text, empty places included.
    QStringList texts() const;
    // Entries with a text, as stored: what the machine settings hold.
    QStringList storedEntries() const;
    QString text() const;

    // The selected entry's index, -1 when there is none.
    int selected() const { return selected_; }
    // Selects index when it names an entry; returns whether it did.
    bool select(int index);
    // The selected entry, or an empty one.
    Entry current() const;

    // Appends a stored entry ("number(password)"); the selection stays.
    void add(const QString &entryText);
    // Appends the place of a number whose account is not verified; the selection stays.
    void addUnverified(const QString &number);
    // Removes the entry at index; the one before it (or the first) becomes selected.
    void remove(int index);
    // Puts a stored entry in place of the one at index.
    void replace(int index, const QString &entryText);

private:
    static Entry entryOf(const QString &entryText);
    QList<Entry> entries_;
    int selected_ = -1;
};
