#pragma once

#include "DatabaseSettings.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QThread>
#include <exception>
#include <functional>
#include <memory>

class DbConnection;

// Statements off the asker's thread: each request runs on a thread and a
// connection of the worker's own, in the order asked, and its answer comes
// back to the asker's thread as a call, so a window never waits on the
// server. A request belongs to a lane (the search, an order's lines, a
// command); a newer request in a lane supersedes the older ones: those still
// queued never run, and the answer of one under way is dropped. What the
// asker hears is always the answer to what it asked last in that lane.
class DatabaseWorker : public QObject {
    Q_OBJECT
public:
    explicit DatabaseWorker(const DatabaseSettings &settings, QObject *parent = nullptr);
    // Waits for the statement under way (bounded by the connection's
    // deadline); nothing queued runs any more and no answer is delivered.
    ~DatabaseWorker() override;
    DatabaseWorker(const DatabaseWorker &) = delete;
    DatabaseWorker &operator=(const DatabaseWorker &) = delete;

    using Failed = std::function<void(std::exception_ptr)>;

    // Queues `work` in `lane`; `done` gets its result, or `failed` what it
    // threw, on this object's thread, unless a newer request of the lane
    // came meanwhile. Returns the request's number.
    template<class Result>
    quint64 run(const QString &lane, std::function<Result(DbConnection &)> work, std::function<void(Result)> done,
                Failed failed)
    {
        auto result = std::make_shared<Result>();
        return submit(
            lane, [work = std::move(work), result](DbConnection &db) { *result = work(db); },
            [done = std::move(done), result] { done(std::move(*result)); }, std::move(failed));
    }

    // The same for work without a result.
    quint64 run(const QString &lane, std::function<void(DbConnection &)> work, std::function<void()> done,
                Failed failed)
    {
        return submit(lane, std::move(work), std::move(done), std::move(failed));
    }

    // Every request of the lane asked so far is superseded, by nothing:
    // those queued never run, and no answer of the lane is delivered until
    // the next request's.
    void dropAnswers(const QString &lane);

    // A request of the lane is queued or under way (its answer may still be
    // dropped); without a lane, of any lane.
    bool isWaiting(const QString &lane) const { return pending_.value(lane) > 0; }
    bool isWaiting() const { return pendingTotal_ > 0; }
    // The newest request asked in the lane, 0 before any.
    quint64 latest(const QString &lane) const;

signals:
    // The worker started or stopped waiting for the server (any lane).
    void waitingChanged(bool waiting);

private:
    quint64 submit(const QString &lane, std::function<void(DbConnection &)> work, std::function<void()> done,
                   Failed failed);
    void settle(const QString &lane);
    struct Shared;

    DatabaseSettings settings_;
    QThread thread_;
    QObject *runner_ = nullptr; // lives in thread_
    std::shared_ptr<Shared> shared_;
    QHash<QString, int> pending_; // on this object's thread only
    int pendingTotal_ = 0;
};
