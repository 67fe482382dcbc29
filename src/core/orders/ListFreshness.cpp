/*
 * Keeps the time of the last good read and the failure since it, and builds the status text from
 * both.
 */
#include "ListFreshness.h"

void ListFreshness::refreshed(const QTime &at)
{
    refreshedAt_ = at;
    // A success clears the failure, so the list is current again.
    failure_.reset();
}

void ListFreshness::failed(DbError::Failure failure)
{
    failure_ = failure;
}

QString ListFreshness::statusText() const
{
    QString text;
    if (refreshedAt_.isValid())
        text = QStringLiteral("마지막 조회 ") + refreshedAt_.toString(QStringLiteral("HH:mm"));
    if (failure_) {
        // Other and DiskFull count as the server having answered; any other failure reads as a
        // lost connection. Before any good read, the text is the failure's alone.
        const bool answered = *failure_ == DbError::Failure::Other || *failure_ == DbError::Failure::DiskFull;
        const QString now = answered ? QStringLiteral("지금 조회 안 됨") : QStringLiteral("지금 연결 안 됨");
        text = text.isEmpty() ? now : text + QStringLiteral(" · ") + now;
    }
    return text;
}
