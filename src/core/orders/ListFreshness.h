#pragma once

#include "db/DbError.h"

#include <QString>
#include <QTime>
#include <optional>

// How current the order list is: the time its rows were read, and whether
// the server has failed since. A list that is not current keeps its rows
// (never emptied: they are the last known truth) until a refresh succeeds.
class ListFreshness {
public:
    // The rows were read at `at`: the list is current.
    void refreshed(const QTime &at);
    // A refresh, or any look at the server, failed: the rows are kept but no
    // longer current.
    void failed(DbError::Failure failure);

    bool isCurrent() const { return !failure_; }
    QTime refreshedAt() const { return refreshedAt_; }

    // The status bar's text: "마지막 조회 03:25", and while not current
    // "마지막 조회 03:25 · 지금 연결 안 됨" ("· 지금 조회 안 됨" when the
    // server was reached but refused the statement).
    QString statusText() const;

private:
    QTime refreshedAt_;
    std::optional<DbError::Failure> failure_;
};
