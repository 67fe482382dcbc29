#pragma once

#include "AppError.h"

// A database failure; the message is the server's (or client library's) own text.
class DbError : public AppError {
public:
    DbError(const QString &message, unsigned code) : AppError(message), code_(code) {}
    unsigned code() const { return code_; }

private:
    unsigned code_;
};
