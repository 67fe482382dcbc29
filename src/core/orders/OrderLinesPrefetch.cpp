/*
 * Filters out the orders already cached, then queues one loop on the worker thread. The loop reads
 * each order's lines on a connection made there on first use and posts each result back to this
 * object's thread for the cache.
 */
#include "OrderLinesPrefetch.h"

#include "AppError.h"
#include "OrderLines.h"
#include "OrderLinesCache.h"
#include "db/DbConnection.h"

OrderLinesPrefetch::OrderLinesPrefetch(OrderLinesCache &cache, const DatabaseSettings &settings, QObject *parent)
    : QObject(parent), cache_(cache), settings_(settings)
{
    worker_ = new QObject;
    worker_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.start();
}

OrderLinesPrefetch::~OrderLinesPrefetch()
{
    // The running loop checks this before each order, so it stops after the statement under way.
    latestRequest_ = ~quint64(0); // whatever is queued is skipped
    thread_.quit();
    thread_.wait(); // at most the statement under way, bounded by the connection's time-outs
    // The connection is destroyed only after the thread has stopped using it.
    own_.reset();
}

void OrderLinesPrefetch::prefetch(const QList<OrderKey> &keys)
{
    QList<OrderKey> wanted;
    for (const OrderKey &key : keys)
        if (!cache_.contains(key))
            wanted << key;
    if (wanted.isEmpty())
        return;
    // Taken now, so that the cache refuses these lines if a refresh is asked before they arrive.
    const quint64 generation = cache_.generation();
    const quint64 request = ++latestRequest_;
    QMetaObject::invokeMethod(
        worker_,
        [this, wanted, generation, request] {
            for (const OrderKey &key : wanted) {
                // A newer prefetch has raised the counter, so the rest of this list is skipped.
                if (latestRequest_ != request)
                    return;
                QList<OrderLineRow> lines;
                try {
                    if (!own_)
                        own_ = std::make_unique<DbConnection>(settings_);
                    lines = OrderLines::read(*own_, key);
                } catch (const AppError &) {
                    return; // the move will read the lines and say what failed
                }
                QMetaObject::invokeMethod(
                    this,
                    [this, key, lines, generation] {
                        cache_.keep(generation, key, lines);
                        emit delivered();
                    },
                    Qt::QueuedConnection);
            }
        },
        Qt::QueuedConnection);
}
