#pragma once

#include "DbError.h"

#include <QString>

// The database failures in Korean: what happened at which server and what to
// do, with the server's (or client library's) own text kept as the detail.
// The connection words every failure this way, so a DbError's message is
// always ready for the user.
namespace FailureMessages {

// What happened at `server` ("host:port") and what to do.
QString advice(DbError::Failure failure, const QString &server);

// A few words for a status bar ("서버에 연결할 수 없음"); empty for Failure::Other.
QString shortText(DbError::Failure failure);

// The advice, a note when given, then the server's own text as the detail.
QString forUser(DbError::Failure failure, const QString &server, const QString &detail,
                const QString &note = QString());

} // namespace FailureMessages
