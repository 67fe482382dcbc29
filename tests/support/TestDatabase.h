#pragma once

#include "config/AppConfig.h"
#include "db/DbConnection.h"

#include <QString>

// The tests' private database (started by the ctest fixture) and small
// fixtures written through the same connection layer the client uses.
namespace TestDb {

DatabaseSettings settings();

// Empties the three tables.
void reset(DbConnection &db);

// Runs one statement without parameters (a lock, a rollback) on the given
// connection; returns the number of rows it changed.
quint64 execute(DbConnection &db, const QString &sql);
// Runs one read without parameters (a lock taken by a SELECT ... FOR UPDATE,
// a status) on the given connection; returns its rows.
ResultSet select(DbConnection &db, const QString &sql);

// One order line with defaults for every field; the setters chain, so a
// test names only what matters to it:
//   TestDb::Line().order("000002").fax(kA).on(today).state("6").addTo(db);
struct Line {
    QString jdate = QStringLiteral("2009.09.25");
    QString jtime = QStringLiteral("10:00");
    QString jpno = QStringLiteral("000001");
    QString jktel = QStringLiteral("021112222");
    QString jkcode = QStringLiteral("00001");
    QString jkfcode = QStringLiteral("00001");
    QString jkfname = QStringLiteral("벨모라");
    QString jdname = QStringLiteral("어린왕자");
    QString jqnty = QStringLiteral("1");
    QString jcname = QStringLiteral("문학동네");
    QString jsucost = QStringLiteral("12000");
    QString jbigo;
    QString jisbn = QStringLiteral("9788932917245");
    QString jend = QStringLiteral("6");
    QString jsenddate;
    QString jsendtime;
    QString jendmsg;
    QString jkddname;

    Line &order(const QString &v)
    {
        jpno = v;
        return *this;
    }
    Line &fax(const QString &v)
    {
        jktel = v;
        return *this;
    }
    Line &on(const QString &date)
    {
        jdate = date;
        return *this;
    }
    Line &at(const QString &time)
    {
        jtime = time;
        return *this;
    }
    Line &shop(const QString &code)
    {
        jkcode = code;
        return *this;
    }
    Line &shopFax(const QString &code)
    {
        jkfcode = code;
        return *this;
    }
    Line &title(const QString &v)
    {
        jdname = v;
        return *this;
    }
    Line &quantity(const QString &v)
    {
        jqnty = v;
        return *this;
    }
    Line &publisher(const QString &v)
    {
        jcname = v;
        return *this;
    }
    Line &remarks(const QString &v)
    {
        jbigo = v;
        return *this;
    }
    Line &isbn(const QString &v)
    {
        jisbn = v;
        return *this;
    }
    Line &state(const QString &v)
    {
        jend = v;
        return *this;
    }
    Line &contact(const QString &v)
    {
        jkddname = v;
        return *this;
    }
    Line &sent(const QString &date, const QString &time, const QString &message)
    {
        jsenddate = date;
        jsendtime = time;
        jendmsg = message;
        return *this;
    }
    void addTo(DbConnection &db) const;
};

void addLine(DbConnection &db, const Line &line);
void addShop(DbConnection &db, const QString &code, const QString &name, const QString &address = {},
             const QString &tel = {}, const QString &fax = {});

// Runs one statement as root over the socket, in the configured database,
// outside the client's session (to kill a session, say). Returns the
// mariadb client's output.
// An account row of this machine's kind in cpan2.
void addAccount(DbConnection &db, int code, const QString &fax, const QString &password,
                const QString &name = QStringLiteral("벨모라"), const QString &email = {},
                const QString &concode = QStringLiteral("1"));
// Ends the open transaction of a session that holds locks for a test.
void rollback(DbConnection &holder);
QString adminSql(const QString &sql);

// A second database on the private server with the same (empty) tables,
// open to the client's user; returns its settings.
DatabaseSettings secondSchema(const QString &name = QStringLiteral("tavdb_second"));

// The process of the private server whose folder is `dir` (its data in
// dir/data), found by its command line: a pid file can name a process that
// is gone when a start raced a slow shutdown. 0 when none runs.
qint64 serverProcess(const QString &dir);
// Whether that process is stopped by a signal.
bool isStopped(qint64 pid);

// Runs scripts/db.sh COMMAND (start, stop) on the tests' private server.
void server(const QString &command);

} // namespace TestDb
