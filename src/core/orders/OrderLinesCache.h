#pragma once

#include "OrderKey.h"
#include "OrderLineRow.h"

#include <QHash>
#include <QList>
#include <optional>

// The lines of orders already read, kept on the window's side so that moving
// back to an order costs no trip and no wait, even while the server is busy
// with something else. Lines never outlive a refresh: each refresh asked
// opens a new generation; lines read for an older generation are refused
// when they arrive, and once the refresh has answered, the lines read before
// it are forgotten.
class OrderLinesCache {
public:
    // The generation lines read from now on belong to.
    quint64 generation() const { return generation_; }
    // A refresh was asked: lines asked for before it are not kept any more
    // when they arrive. Returns the new generation.
    quint64 refreshAsked() { return ++generation_; }
    // The refresh of `generation` answered: the lines read before it go.
    void refreshAnswered(quint64 generation);
    // Keeps lines read for `generation`; refused (false) when a refresh was
    // asked since, or when the cache is full.
    bool keep(quint64 generation, const OrderKey &order, const QList<OrderLineRow> &lines);
    // The kept lines of the order, if any.
    std::optional<QList<OrderLineRow>> find(const OrderKey &order) const;
    bool contains(const OrderKey &order) const { return kept_.contains(order); }
    int size() const { return int(kept_.size()); }

    // Enough for every order a day's list holds; beyond it, moves read again.
    static constexpr int kLimit = 256;

private:
    struct Entry {
        quint64 generation = 0;
        QList<OrderLineRow> lines;
    };
    QHash<OrderKey, Entry> kept_;
    quint64 generation_ = 0;
};
