/*
 * Turns the fax-number combo box's choice into one line of the statement's where clause. Each
 * number is bound as :FAX1, :FAX2 and so on, and the function returns the number the window keeps.
 * An item's number is its text before the first bracket, so an item with a note in brackets binds
 * the same way as a bare number.
 */
#include "FaxNumberCondition.h"

#include "db/StatementBuilder.h"
#include "text/TextHelpers.h"

const QString &FaxChoice::allItem()
{
    static const QString all = QStringLiteral("전체");
    return all;
}

FaxChoice FaxChoice::allOf(const QStringList &numbers)
{
    FaxChoice choice;
    choice.items << allItem() << numbers;
    choice.selected = 0;
    return choice;
}

QString faxNumberOfItem(const QString &item)
{
    return splitAtBracket(item, u'(').head;
}

namespace {

// Numbers travel as parameters so that no text in the list can change the statement.
QString bindNumber(StatementBuilder &query, int index, const QString &number)
{
    const QString name = QStringLiteral("FAX%1").arg(index);
    query.setParam(name, number);
    return QLatin1Char(':') + name;
}

QString singleNumberLine(StatementBuilder &query, const QString &number)
{
    return QStringLiteral("   and jktel =  ") + bindNumber(query, 1, number) + QStringLiteral(" ");
}

} // namespace

QString addFaxNumberCondition(StatementBuilder &query, const FaxChoice &choice)
{
    const QStringList &items = choice.items;
    if (items.size() == 2) {
        // One registered number: it is meant whatever is selected.
        const QString number = faxNumberOfItem(items.at(1));
        query.add(singleNumberLine(query, number));
        return number;
    }
    // Any other pick, including -1 for typed text: an index outside the items gives an empty item,
    // and so the number of an empty text.
    if (choice.selected != 0) {
        const QString item =
            choice.selected > 0 && choice.selected < items.size() ? items.at(choice.selected) : QString();
        const QString number = faxNumberOfItem(item);
        query.add(singleNumberLine(query, number));
        return number;
    }

    query.add(QStringLiteral("   and (   "));
    QString line;
    QString last;
    int index = 0;
    // Each number gets the next index: for the items 전체, 0211(a) and 0322 the line becomes "jktel
    // = :FAX1 or jktel = :FAX2 or ", and 0322 is returned.
    for (const QString &item : items) {
        const QString number = faxNumberOfItem(item);
        if (number == FaxChoice::allItem())
            continue;
        line += QStringLiteral("jktel = ") + bindNumber(query, ++index, number) + QStringLiteral(" or ");
        last = number;
    }
    if (index == 0) // nothing but "전체": compare with an empty number, listing nothing
        line = QStringLiteral("jktel = ") + bindNumber(query, 1, QString()) + QStringLiteral(" or ");
    // Drops the last "or ", which leaves the trailing space before the closing bracket.
    line.chop(3);
    query.add(line + QStringLiteral(" )"));
    return last;
}
