#pragma once

#include "DatabaseSettings.h"
#include "Query.h"

#include <QByteArray>
#include <QList>
#include <memory>

// The one connection to the order database and its named query objects.
// The connection opens with the first statement and stays open; when the
// server drops it, the next statement connects again. A read that finds the
// connection gone is run again on the new one; a write never is: it is
// reported, so it cannot be applied twice.
class DbConnection {
public:
    explicit DbConnection(const DatabaseSettings &settings);
    ~DbConnection();
    DbConnection(const DbConnection &) = delete;
    DbConnection &operator=(const DbConnection &) = delete;

    // Each query keeps its own name ("qrylist", ...), which shows in errors.
    Query orderList;     // qrylist: order list
    Query orderLines;    // qrydetail: lines of the current order
    Query waitingOrders; // qryTemp: new-order poll
    Query accounts;      // serq: account lookups and updates, receipt confirmation
    Query newAccount;    // temp2: next account code, account insert
    Query exportHeader;  // phq: export header rows
    Query outputLines;   // bbb: lines of the sheet and the export

    const DatabaseSettings &settings() const { return settings_; }

    // Connects now (normally the first statement does it). Throws DbError.
    void connect();
    bool isConnected() const;
    // The server's id of the current session, 0 when not connected.
    unsigned long threadId() const;

    // Used by Query: the statement and its "?" values as CP949 bytes.
    ResultSet select(const QByteArray &sql, const QList<QByteArray> &values);
    quint64 execute(const QByteArray &sql, const QList<QByteArray> &values);

private:
    struct Session;
    DatabaseSettings settings_;
    std::unique_ptr<Session> session_;
};
