/*
 * Each entry carries the generation it was read for; keep accepts only the current generation, and
 * refreshAnswered drops older ones.
 */
#include "OrderLinesCache.h"

void OrderLinesCache::refreshAnswered(quint64 generation)
{
    kept_.removeIf([generation](const QHash<OrderKey, Entry>::iterator &it) { return it->generation < generation; });
}

bool OrderLinesCache::keep(quint64 generation, const OrderKey &order, const QList<OrderLineRow> &lines)
{
    if (generation != generation_)
        return false;
    const OrderKey &key = order;
    // When the cache is full, a new order is refused, but an order already kept still gets its
    // lines replaced.
    if (!kept_.contains(key) && kept_.size() >= kLimit)
        return false;
    kept_.insert(key, {generation, lines});
    return true;
}

std::optional<QList<OrderLineRow>> OrderLinesCache::find(const OrderKey &order) const
{
    const auto it = kept_.constFind(order);
    if (it == kept_.cend())
        return std::nullopt;
    return it->lines;
}
