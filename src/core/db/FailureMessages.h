#pragma once

#include "DbError.h"

#include <QString>

// The common database failures in Korean: what happened and what to do,
// with the server's (or client library's) own text kept as the detail.
namespace FailureMessages {

// What happened and what to do; empty for Failure::Other.
QString advice(DbError::Failure failure);

// A few words for a status bar ("서버에 연결할 수 없음"); empty for Failure::Other.
QString shortText(DbError::Failure failure);

// The text of a message box for an error: the advice, then the error's own
// text as the detail. An error outside the table keeps its own text.
QString forUser(const DbError &error);

} // namespace FailureMessages
