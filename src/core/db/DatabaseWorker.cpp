/*
 * Runs database work on a thread of its own and hands each answer back to the asker's thread,
 * keeping only the newest request per lane. submit numbers a request under the shared mutex,
 * records it as its lane's latest, and queues a closure onto runner_, which lives in the worker
 * thread. That closure runs the work only if the request is still the newest, creating the
 * connection on first use. It then queues the answer back, where settle balances the pending
 * counts and done or failed is called only if the request is still the newest.
 */
#include "DatabaseWorker.h"

#include "DbConnection.h"

#include <QMutex>
#include <QMutexLocker>

// What both threads read: the newest request of each lane, the stop flag,
// and the connection (made and used on the worker's thread only).
struct DatabaseWorker::Shared {
    mutable QMutex mutex;
    QHash<QString, quint64> latest;
    quint64 lastRequest = 0;
    bool stopping = false;
    std::unique_ptr<DbConnection> connection;

    // Once stopping is set this is false for every request, so queued work is skipped and no
    // answer is delivered after destruction has begun.
    bool isLatest(const QString &lane, quint64 request) const
    {
        QMutexLocker lock(&mutex);
        return !stopping && latest.value(lane) == request;
    }
};

DatabaseWorker::DatabaseWorker(const DatabaseSettings &settings, QObject *parent)
    : QObject(parent), settings_(settings), shared_(std::make_shared<Shared>())
{
    // runner_ has no parent so it can be moved to the thread; deleteLater on finished frees it
    // there.
    runner_ = new QObject;
    runner_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, runner_, &QObject::deleteLater);
    // The connection closes on the thread that used it.
    connect(
        &thread_, &QThread::finished, runner_, [shared = shared_] { shared->connection.reset(); },
        Qt::DirectConnection);
    thread_.setObjectName(QStringLiteral("database worker"));
    thread_.start();
}

DatabaseWorker::~DatabaseWorker()
{
    {
        QMutexLocker lock(&shared_->mutex);
        // Set before quit, so closures still queued on the worker skip their work.
        shared_->stopping = true;
    }
    thread_.quit();
    thread_.wait();
}

quint64 DatabaseWorker::latest(const QString &lane) const
{
    QMutexLocker lock(&shared_->mutex);
    return shared_->latest.value(lane);
}

void DatabaseWorker::dropAnswers(const QString &lane)
{
    QMutexLocker lock(&shared_->mutex);
    // A fresh number matches no issued request: latest 7 with lastRequest 9 becomes 10, so request
    // 7's answer is dropped.
    if (shared_->latest.contains(lane))
        shared_->latest[lane] = ++shared_->lastRequest;
}

quint64 DatabaseWorker::submit(const QString &lane, std::function<void(DbConnection &)> work,
                               std::function<void()> done, Failed failed)
{
    quint64 request;
    {
        QMutexLocker lock(&shared_->mutex);
        request = ++shared_->lastRequest;
        shared_->latest[lane] = request;
    }
    // The signal fires only on the step from zero to one pending request.
    if (pendingTotal_++ == 0)
        emit waitingChanged(true);
    ++pending_[lane];

    QMetaObject::invokeMethod(
        runner_,
        [this, shared = shared_, settings = settings_, lane, request, work = std::move(work), done = std::move(done),
         failed = std::move(failed)]() mutable {
            std::exception_ptr error;
            bool ran = false;
            if (shared->isLatest(lane, request)) {
                ran = true;
                try {
                    if (!shared->connection)
                        shared->connection = std::make_unique<DbConnection>(settings);
                    work(*shared->connection);
                } catch (...) {
                    // The exception is kept and handed to failed on the asker's thread.
                    error = std::current_exception();
                }
            }
            // Back on the asker's thread; dropped there when superseded
            // meanwhile, and never delivered once the worker is gone.
            QMetaObject::invokeMethod(
                this,
                [this, shared, lane, request, ran, error, done = std::move(done), failed = std::move(failed)] {
                    // Checked again here, because a newer request may have come while the work
                    // ran.
                    const bool answer = ran && shared->isLatest(lane, request);
                    // Called before the early return, so skipped and dropped requests still lower
                    // the counts.
                    settle(lane);
                    if (!answer)
                        return;
                    if (error) {
                        if (failed)
                            failed(error);
                    } else if (done) {
                        done();
                    }
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    return request;
}

void DatabaseWorker::settle(const QString &lane)
{
    if (--pending_[lane] == 0)
        pending_.remove(lane);
    if (--pendingTotal_ == 0)
        emit waitingChanged(false);
}
