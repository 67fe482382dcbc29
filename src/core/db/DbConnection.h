#pragma once

#include "DatabaseSettings.h"
#include "ResultSet.h"
#include "Statement.h"

#include <QByteArray>
#include <QList>

class QDeadlineTimer;
#include <memory>

// The one connection to the order database.
// The connection opens with the first statement and stays open; when the
// server drops it, the next statement connects again. A read that finds the
// connection gone is run again on the new one; a write never is: it is
// reported (DbError::outcomeUnknown), so it cannot be applied twice.
//
// Every statement costs one round trip: values travel inside the text,
// escaped by the client library for the session. Reads sent together
// (selectTogether) share one.
class DbConnection {
public:
    explicit DbConnection(const DatabaseSettings &settings);
    ~DbConnection();
    DbConnection(const DbConnection &) = delete;
    DbConnection &operator=(const DbConnection &) = delete;

    const DatabaseSettings &settings() const { return settings_; }

    // Connects now (normally the first statement does it). Throws DbError.
    void connect();
    bool isConnected() const;
    // The server's id of the current session, 0 when not connected.
    unsigned long threadId() const;

    // The time bound: every statement (with its connection) ends within the
    // configured deadline. While one of these lives, the statements of this
    // thread share one bound from its start, so a command with several
    // statements ends within it as a whole.
    class CommandDeadline {
    public:
        explicit CommandDeadline(const DbConnection &connection);
        ~CommandDeadline();
        CommandDeadline(const CommandDeadline &) = delete;
        CommandDeadline &operator=(const CommandDeadline &) = delete;

    private:
        std::unique_ptr<QDeadlineTimer> timer_;
    };

    // Added to the message of a write whose answer was lost.
    static const QString &outcomeUnknownNote();
    // The message of a statement that met a lock held elsewhere for longer
    // than the server waits (half the read time-out or the deadline).
    static const QString &lockedElsewhereMessage();

    // Each operation builds its statement and runs it here.
    ResultSet select(const Statement &statement);
    // Several reads sent together and answered in turn: one round trip for
    // all of them.
    QList<ResultSet> selectTogether(const QList<Statement> &statements);
    quint64 execute(const Statement &statement);

private:
    void connectWithin();
    struct Session;
    QList<ResultSet> runAll(const QList<Statement> &statements);
    DatabaseSettings settings_;
    std::unique_ptr<Session> session_;
};
