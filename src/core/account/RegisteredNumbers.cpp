/*
 * Holds the parsed registered entries and a selected index. numbers and texts mirror every entry,
 * while storedEntries and text leave out the unverified places, whose text is empty, so only
 * entries with a stored text are written back.
 */
#include "RegisteredNumbers.h"

#include "text/TextHelpers.h"

RegisteredNumbers RegisteredNumbers::fromText(const QString &settingsText)
{
    RegisteredNumbers list;
    list.entries_ = ClientSettings::parse(settingsText);
    // The last entry starts selected; with no entries this gives -1, meaning none.
    list.selected_ = int(list.entries_.size()) - 1;
    return list;
}

QStringList RegisteredNumbers::numbers() const
{
    QStringList out;
    for (const Entry &e : entries_)
        out << e.number;
    return out;
}

QStringList RegisteredNumbers::texts() const
{
    QStringList out;
    for (const Entry &e : entries_)
        out << e.text;
    return out;
}

QStringList RegisteredNumbers::storedEntries() const
{
    QStringList out;
    for (const Entry &e : entries_)
        if (!e.text.isEmpty())
            out << e.text;
    return out;
}

QString RegisteredNumbers::text() const
{
    return storedEntries().join(QLatin1Char(','));
}

bool RegisteredNumbers::select(int index)
{
    if (index < 0 || index >= size())
        return false;
    selected_ = index;
    return true;
}

RegisteredNumbers::Entry RegisteredNumbers::current() const
{
    return selected_ >= 0 && selected_ < size() ? entries_.at(selected_) : Entry{};
}

RegisteredNumbers::Entry RegisteredNumbers::entryOf(const QString &entryText)
{
    const BracketParts parts = splitAtBracket(entryText, u'(');
    return Entry{parts.head, parts.tail, entryText};
}

void RegisteredNumbers::add(const QString &entryText)
{
    entries_ << entryOf(entryText);
}

void RegisteredNumbers::addUnverified(const QString &number)
{
    entries_ << Entry{number, QString(), QString()};
}

void RegisteredNumbers::remove(int index)
{
    if (index < 0 || index >= size())
        return;
    entries_.removeAt(index);
    // Removing index 3 selects 2, removing index 0 selects the new first entry, and removing the
    // only entry selects none.
    selected_ = isEmpty() ? -1 : qMax(0, index - 1);
}

void RegisteredNumbers::replace(int index, const QString &entryText)
{
    // An index outside the list is ignored, and the selection is left as it was.
    if (index >= 0 && index < size())
        entries_[index] = entryOf(entryText);
}
