#pragma once

#include <QString>
#include <QStringList>

class Query;

// One order of the list: the lines with one order number and one receiving fax number.
struct OrderListRow {
    QString jdate;
    QString jtime;
    QString jsenddate;
    QString jsendtime;
    QString jkcode;
    QString jkfcode;
    QString jkfname;
    QString mname;
    QString maddr;
    QString jktel;
    QString jcname;
    QString jendmsg;
    QString jpno;
    QString jend;
    QString jkddname;
    QString motel;
    QString mofax;
    QString jcheck;
    QString qnty;   // FORMAT(sum, 0): 1,234
    QString result; // state label

    // The field names in the order above.
    static const QStringList &fieldNames();
    // The values in the order of fieldNames().
    QStringList values() const;
    // The current row of an open list query.
    static OrderListRow fromQuery(const Query &query);
};
