#pragma once

#include <QString>
#include <QTime>

class Query;

// Taking an order in: its lines waiting for this client ("6") become
// delivered ("4") with the time of receipt and the message "전용확인".
namespace ReceiptConfirmation {

// One order (an order number on one fax number). Its confirmation takes in
// every waiting line, whatever their shop codes; a shop code given here
// must be one of the order's, else nothing changes.
struct OrderKey {
    QString jktel;
    QString jkcode; // empty: not checked
    QString jpno;
};

const QString &confirmedMessage(); // "전용확인"

// The key of the current row of an open order list (empty texts without one).
OrderKey currentKey(const Query &orderList);

// Runs the update on the given query; returns how many lines changed (0 when
// the order has no waiting line, a second confirmation changes nothing, or
// when the shop code is not one of the order's).
// Throws DbError with outcomeUnknownMessage() when the connection was lost
// after the update was sent, and lockedMessage() when another session held
// the order's lines too long (nothing changed).
quint64 confirm(Query &accounts, const OrderKey &key, const QTime &now);

// What the database holds of an order, to tell why a confirmation changed nothing.
struct OrderFound {
    bool exists = false;      // it has lines
    bool hasShopCode = false; // the key's shop code is one of its lines' (true without one)
    QString state;            // the order's state code: "6" while any line waits
};
OrderFound lookUp(Query &query, const OrderKey &key);

const QString &outcomeUnknownMessage();
const QString &lockedMessage();

} // namespace ReceiptConfirmation
