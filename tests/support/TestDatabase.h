#pragma once

#include "db/DbConnection.h"
#include "config/AppConfig.h"

#include <QString>

// The tests' private database (started by the ctest fixture) and small
// fixtures written through the same connection layer the client uses.
namespace TestDb {

DatabaseSettings settings();

// Empties the three tables.
void reset(DbConnection &db);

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
};

void addLine(DbConnection &db, const Line &line);
void addShop(DbConnection &db, const QString &code, const QString &name, const QString &address = {},
             const QString &tel = {}, const QString &fax = {});

// Runs one statement as root over the socket, outside the client's session
// (to kill a session, say). Returns the mariadb client's output.
// An account row of this machine's kind in cpan2.
void addAccount(DbConnection &db, int code, const QString &fax, const QString &password,
                const QString &name = QStringLiteral("벨모라"), const QString &email = {},
                const QString &concode = QStringLiteral("1"));
QString adminSql(const QString &sql);

// Runs scripts/db.sh COMMAND (start, stop) on the tests' private server.
void server(const QString &command);

} // namespace TestDb
