#pragma once

#include "OrderKey.h"

#include <QList>
#include <QString>
#include <QStringList>

class ResultSet;

// One order of the list: the lines with one order number and one receiving
// fax number (or, read by shop group, the lines of one group of it).
struct OrderListRow {
    QString date; // "yyyy.MM.dd"
    QString time; // "hh:mm"
    QString sentDate;
    QString sentTime;
    QString shopCode;
    QString recipientCode;
    QString recipientName;
    QString shopName;
    QString shopAddress;
    QString faxNumber;
    QString publisher;
    QString stateMessage;
    QString orderNumber;
    QString state;   // the state code of the order (ReceiptState)
    QString message; // to the receiver
    QString shopTel;
    QString shopFax;
    QString checked;
    QString quantity; // the total, "1,234"

    OrderKey key() const { return {orderNumber, faxNumber, std::nullopt}; }
    // Waits to be taken in by this client: decided by the state code alone.
    bool isWaiting() const;
    // "수신대기" and the like, for showing only.
    QString stateLabel() const;

    // The field names of the command line's listing, and a row's values in
    // their order: the fields above, the state label last.
    static const QStringList &fieldNames();
    QStringList values() const;
    // One of those values, by its index in fieldNames(); empty outside them.
    QString value(qsizetype field) const;

    // Every row of a result, by field name; a field the result lacks reads as empty.
    static QList<OrderListRow> fromResult(const ResultSet &rows);
};
