#pragma once

#include "ResultSet.h"
#include "StatementBuilder.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class DbConnection;

// A statement (see StatementBuilder) and after `open` every result row at
// hand with a current row. Values cross as Qt text; CP949 stays inside the
// connection.
class Query : public QObject, public StatementBuilder {
    Q_OBJECT
public:
    Query(DbConnection &connection, const QString &name);

    const QString &name() const { return name_; }

    // Inactive afterwards; closing a closed query does nothing.
    void close();
    bool isActive() const { return active_; }

    // The statement and its parameters go; the rows stay until the next open.
    void clear();

    // The order the client shows the fetched rows in, where the server's
    // collation cannot give it: the rows at hand, to the row indexes in the
    // order wanted. Applied before anyone sees the rows; dropped by `clear`.
    using RowOrder = std::function<std::vector<int>(const ResultSet &rows)>;
    void setRowOrder(RowOrder order) { rowOrder_ = std::move(order); }

    // Runs a SELECT and fetches every row; the first row becomes current.
    void open();
    // As open, but served from the connection's kept rows, without a round
    // trip, when the same statement ran since the last other statement.
    void openKept();
    // Opens both, on the same connection, in one round trip.
    static void openTogether(Query &first, Query &second);
    // Runs a statement without rows; returns the number of rows it changed.
    quint64 execute();

    int recordCount() const { return active_ ? result_.rowCount : 0; }
    // Every row fetched (none while closed).
    ResultSet rows() const { return active_ ? result_ : ResultSet(); }
    // Case-insensitive; NULL, an unknown field or no current row read as empty text.
    QString field(const QString &name) const;
    QString value(int row, int column) const;
    // Appends the value as UTF-8 (for output that is not Qt text).
    void appendUtf8(int row, int column, QByteArray &out) const;
    QStringList fieldNames() const { return result_.columnNames; }
    int fieldIndex(const QString &name) const { return result_.indexOf(name); }

    int recNo() const { return active_ && result_.rowCount > 0 ? row_ + 1 : 0; }
    void setRecNo(int recNo);
    void first();
    void next();
    bool eof() const { return !active_ || result_.rowCount == 0 || pastEnd_; }

    // Makes the first row whose field equals the value (ignoring case) current.
    bool locate(const QString &field, const QString &value);

    // Takes the statement, parameters and rows of `other` (opened on the same
    // connection), whose first row becomes current; `other` is left closed.
    // A refresh runs on a second query and hands its rows over only when it
    // succeeded, so a failed one leaves these rows as they were.
    void takeRowsOf(Query &other);

    // Holds back `changed` while it lives: one `changed` follows `release`
    // when the query was opened or moved meanwhile, none when the holder is
    // left by an exception (a failed refresh leaves the views as they were).
    // `reset` is never held.
    class ChangeHold {
    public:
        explicit ChangeHold(Query &query);
        ~ChangeHold();
        ChangeHold(const ChangeHold &) = delete;
        ChangeHold &operator=(const ChangeHold &) = delete;
        void release();

    private:
        Query *query_;
    };

signals:
    // The query was opened or its current row moved.
    void changed();
    // The rows were replaced wholesale: the query was opened or closed.
    void reset();

private:
    void discardRows();
    void emitChanged();
    void openWith(bool kept);

    DbConnection &connection_;
    QString name_;
    RowOrder rowOrder_;
    ResultSet result_;
    bool active_ = false;
    bool pastEnd_ = false;
    int row_ = 0;
    int changeHolds_ = 0;
    bool changeHeld_ = false;
};
