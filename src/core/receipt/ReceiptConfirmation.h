#pragma once

#include "orders/OrderKey.h"

#include <QString>
#include <QTime>

class DbConnection;

// Taking an order in: its lines waiting for this client ("6") become
// delivered ("4") with the time of receipt and the message "전용확인".
namespace ReceiptConfirmation {

const QString &confirmedMessage(); // "전용확인"

// Confirms one order: every waiting line, whatever its shop group. A key
// with a group names a shop code (`group->shopCode`) that must be one of
// the order's, else nothing changes. Returns how many lines changed (0 when
// the order has no waiting line, a second confirmation changes nothing, or
// the shop code is not one of the order's).
// Throws DbError with outcomeUnknownMessage() when the connection was lost
// after the update was sent, and lockedMessage() when another session held
// the order's lines or the table too long (nothing changed).
quint64 confirm(DbConnection &db, const OrderKey &key, const QTime &now);

// What the database holds of an order, to tell why a confirmation changed nothing.
struct OrderFound {
    bool exists = false;      // it has lines
    bool hasShopCode = false; // the key's shop code is one of its lines' (true without one)
    QString state;            // the order's state code: "6" while any line waits
};
OrderFound lookUp(DbConnection &db, const OrderKey &key);

const QString &outcomeUnknownMessage();
const QString &lockedMessage();

} // namespace ReceiptConfirmation
