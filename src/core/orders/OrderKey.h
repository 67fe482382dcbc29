#pragma once

#include <QHashFunctions>
#include <QString>
#include <optional>

// One shop group of an order: the ordering shop and its recipient.
struct ShopGroup {
    QString shopCode;      // jkcode
    QString recipientCode; // jkfcode
    friend bool operator==(const ShopGroup &, const ShopGroup &) = default;
};

// One order: an order number received on one fax number (an order number
// alone may repeat on another fax number). The detail, the sheet, the
// workbook, the confirmation, a batch and the list's selection all name an
// order by it. Where a command acts on part of an order, `group` narrows it:
// the lines of one shop group for a section of the sheet, or for a
// confirmation a shop code that must be one of the order's (its recipient
// code left empty).
struct OrderKey {
    QString orderNumber; // jpno
    QString faxNumber;   // jktel
    std::optional<ShopGroup> group;

    bool isEmpty() const { return orderNumber.isEmpty() && faxNumber.isEmpty(); }
    // The whole order, without a group.
    OrderKey wholeOrder() const { return {orderNumber, faxNumber, std::nullopt}; }
    friend bool operator==(const OrderKey &, const OrderKey &) = default;
};

inline size_t qHash(const OrderKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.orderNumber, key.faxNumber, key.group ? key.group->shopCode : QString(),
                      key.group ? key.group->recipientCode : QString());
}
