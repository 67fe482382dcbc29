#pragma once

#include <QString>

class Query;

// The order the user has selected in the order list, by its number and fax
// number (an order number alone may repeat on another fax number). A refresh
// of the list keeps it selected while it is still listed.
struct SelectedOrder {
    QString jpno;
    QString jktel;

    // The current row of an open order list (empty texts without one).
    static SelectedOrder current(const Query &orderList);

    bool isEmpty() const { return jpno.isEmpty() && jktel.isEmpty(); }

    // Makes this order's row current; when it is no longer listed the first
    // row becomes current and false is returned.
    bool restoreIn(Query &orderList) const;
};
