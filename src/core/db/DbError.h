#pragma once

#include "AppError.h"

// A database failure; the message is the server's (or client library's) own
// text, or ours where we know better what happened.
class DbError : public AppError {
public:
    enum class Kind {
        Failed,         // nothing was done (or a read failed)
        OutcomeUnknown, // a write was sent and the connection was lost before its answer
    };
    DbError(const QString &message, unsigned code, Kind kind = Kind::Failed)
        : AppError(message), code_(code), kind_(kind)
    {
    }
    // What went wrong, as the user is told it (see FailureMessages).
    enum class Failure {
        Other,
        CannotConnect,
        ConnectionLost,
        TimedOut,
        AccessDenied,
        UnknownDatabase,
        TlsRefused,
        DiskFull
    };

    unsigned code() const { return code_; }
    // The server's (or client library's) own words, when the message is ours.
    const QString &detail() const { return detail_; }
    DbError &withDetail(const QString &detail)
    {
        detail_ = detail;
        return *this;
    }
    Failure failure() const;
    // Marks the error as the end of a command that outlived its deadline.
    DbError &markTimedOut()
    {
        timedOut_ = true;
        return *this;
    }
    // Marks the error as one met while connecting: a connection that breaks
    // before the login ends is one that could not be made.
    DbError &markWhileConnecting()
    {
        whileConnecting_ = true;
        return *this;
    }
    bool outcomeUnknown() const { return kind_ == Kind::OutcomeUnknown; }
    // The server gave up waiting for a lock another session held; the
    // statement was not applied.
    bool lockWaitTimedOut() const;

    // The session is gone; a new connection is needed.
    bool isConnectionLost() const;
    // A unique key already holds the value written.
    bool isDuplicateKey() const;
    // The statement was chosen as a deadlock's victim and rolled back whole.
    bool isDeadlock() const;

private:
    unsigned code_;
    Kind kind_;
    QString detail_;
    bool timedOut_ = false;
    bool whileConnecting_ = false;
};
