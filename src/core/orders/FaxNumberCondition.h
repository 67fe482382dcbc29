#pragma once

#include <QString>
#include <QStringList>

class StatementBuilder;

// The fax-number choice as the main window's combo box holds it: item 0 is
// "전체" (all), the registered numbers follow; `selected` is -1 when text
// was typed instead of an item picked.
struct FaxChoice {
    QStringList items;
    int selected = 0;

    static const QString &allItem(); // "전체"
    // "전체" followed by the numbers, "전체" selected.
    static FaxChoice allOf(const QStringList &numbers);
};

// The number an item stands for: its text before the first "(", trimmed.
QString faxNumberOfItem(const QString &item);

// Adds the fax-number condition that the order search and the new-order
// poll share, binding each number as a parameter. Returns the last number
// it handled (what the window keeps as the current number).
QString addFaxNumberCondition(StatementBuilder &query, const FaxChoice &choice);
