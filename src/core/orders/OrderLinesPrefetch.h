#pragma once

#include "OrderKey.h"
#include "db/DatabaseSettings.h"

#include <QList>
#include <QObject>
#include <QThread>
#include <atomic>
#include <memory>

class DbConnection;
class OrderLinesCache;

// Reads the lines of orders next to the one shown, on a connection and a
// thread of its own, and offers them to the window's cache, so that the next
// move costs no trip. Nothing ever waits for it: a move that comes first
// reads the lines itself. Lines asked for before a refresh was asked are
// refused by the cache when they arrive, so they are never older than a
// refresh. Only the latest request is worked on; older ones still queued are
// dropped. Errors are dropped too: the move reads the lines itself and
// reports its own.
class OrderLinesPrefetch : public QObject {
    Q_OBJECT
public:
    OrderLinesPrefetch(OrderLinesCache &cache, const DatabaseSettings &settings, QObject *parent = nullptr);
    ~OrderLinesPrefetch() override;

    // Asks for the lines of these orders, those not kept already.
    void prefetch(const QList<OrderKey> &keys);

signals:
    // Lines arrived and were offered (kept or refused).
    void delivered();

private:
    OrderLinesCache &cache_;
    DatabaseSettings settings_;
    QThread thread_;
    QObject *worker_ = nullptr;         // lives in thread_
    std::unique_ptr<DbConnection> own_; // used only on thread_
    std::atomic<quint64> latestRequest_{0};
};
