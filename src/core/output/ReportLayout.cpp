/*
 * Returns copies of one page's items with the given name, in page order; a page index out of range
 * gives an empty list.
 */
#include "ReportLayout.h"

QList<ReportItem> ReportLayout::itemsNamed(int page, const QString &name) const
{
    QList<ReportItem> out;
    if (page < 0 || page >= pages.size())
        return out;
    for (const ReportItem &item : pages.at(page).items)
        if (item.name == name)
            out << item;
    return out;
}
