#pragma once

#include <QString>
#include <QTime>

class Query;

// Taking an order in: its lines waiting for this client ("6") become
// delivered ("4") with the time of receipt and the message "전용확인".
namespace ReceiptConfirmation {

struct OrderKey {
    QString jktel;
    QString jkcode;
    QString jpno;
};

const QString &confirmedMessage(); // "전용확인"

// The key of the current row of an open order list (empty texts without one).
OrderKey currentKey(const Query &orderList);

// Runs the update on the given query; returns how many lines changed (0 when
// the order has no waiting line: a second confirmation changes nothing).
// Throws DbError with outcomeUnknownMessage() when the connection was lost
// after the update was sent, and lockedMessage() when another session held
// the order's lines too long (nothing changed).
quint64 confirm(Query &accounts, const OrderKey &key, const QTime &now);

const QString &outcomeUnknownMessage();
const QString &lockedMessage();

} // namespace ReceiptConfirmation
