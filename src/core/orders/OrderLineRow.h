#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ResultSet;

// One line of an order, as the detail, the printed sheet and the workbook show it.
struct OrderLineRow {
    QString barcode;
    QString title;
    QString quantity;
    QString publisher; // publisher/author
    QString listPrice;
    QString remarks;
    QString shopName;
    QString recipientName;
    QString shopCode;
    QString recipientCode;

    // The field names, and a line's values in their order.
    static const QStringList &fieldNames();
    QStringList values() const;
    // One of those values, by its index in fieldNames(); empty outside them.
    QString value(qsizetype field) const;

    // Every row of a result, by field name, in the result's order.
    static QList<OrderLineRow> fromResult(const ResultSet &rows);
};
