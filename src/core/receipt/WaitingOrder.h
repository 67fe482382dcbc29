#pragma once

#include <QString>

// An order of today that waits for this client: its receiving fax number and
// order number (an order number alone may repeat on another fax number).
struct WaitingOrder {
    QString faxNumber;
    QString orderNumber;

    friend bool operator==(const WaitingOrder &, const WaitingOrder &) = default;
};
