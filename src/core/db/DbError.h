#pragma once

#include "AppError.h"

// A database failure; the message is the server's (or client library's) own text.
class DbError : public AppError {
public:
    DbError(const QString &message, unsigned code) : AppError(message), code_(code) {}
    unsigned code() const { return code_; }

    // The session is gone; a new connection is needed.
    bool isConnectionLost() const;
    // A unique key already holds the value written.
    bool isDuplicateKey() const;
    // The statement was chosen as a deadlock's victim and rolled back whole.
    bool isDeadlock() const;

private:
    unsigned code_;
};
