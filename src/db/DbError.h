#pragma once

#include "lib/AppError.h"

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
    unsigned code() const { return code_; }
    bool outcomeUnknown() const { return kind_ == Kind::OutcomeUnknown; }
    // The server gave up waiting for a lock another session held; the
    // statement was not applied.
    bool lockWaitTimedOut() const { return code_ == 1205; } // ER_LOCK_WAIT_TIMEOUT

private:
    unsigned code_;
    Kind kind_;
};
