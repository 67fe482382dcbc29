#include "OrderLinesPrefetch.h"

#include "OrderLines.h"
#include "db/DbConnection.h"
#include "AppError.h"

OrderLinesPrefetch::OrderLinesPrefetch(DbConnection &shown, const DatabaseSettings &settings, QObject *parent)
    : QObject(parent), shown_(shown), settings_(settings)
{
    worker_ = new QObject;
    worker_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.start();
}

OrderLinesPrefetch::~OrderLinesPrefetch()
{
    latestRequest_ = ~quint64(0); // whatever is queued is skipped
    thread_.quit();
    thread_.wait(); // at most the statement under way, bounded by the connection's time-outs
    own_.reset();
}

void OrderLinesPrefetch::prefetch(const QList<OrderKey> &keys)
{
    // The statements are the detail view's own, so the rows are found again
    // under the same key.
    QList<Statement> statements;
    try {
        for (const OrderKey &key : keys) {
            Statement statement = OrderLines::statement(key);
            if (!shown_.isKept(statement))
                statements << statement;
        }
    } catch (const AppError &) {
        return; // a key the codec cannot carry: the move will say so itself
    }
    if (statements.isEmpty())
        return;
    const quint64 generation = shown_.keptGeneration();
    const quint64 request = ++latestRequest_;
    QMetaObject::invokeMethod(worker_, [this, statements, generation, request] {
        for (const Statement &statement : statements) {
            if (latestRequest_ != request)
                return;
            ResultSet rows;
            try {
                if (!own_)
                    own_ = std::make_unique<DbConnection>(settings_);
                rows = own_->select(statement);
            } catch (const AppError &) {
                return;
            }
            QMetaObject::invokeMethod(this, [this, statement, rows, generation] {
                shown_.offerKept(generation, statement, rows);
                emit delivered();
            }, Qt::QueuedConnection);
        }
    }, Qt::QueuedConnection);
}
