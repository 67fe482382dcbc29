/*
 * Test helpers for the private database server that ctest starts. Fixture rows go in through
 * StatementBuilder and DbConnection, the same layer the client uses, so every helper takes an open
 * connection; settings() guards all of them by refusing to run outside ctest. adminSql works
 * outside that layer, as root: on Windows it uses the C client library over loopback TCP, and
 * elsewhere it runs the mariadb command-line client on the server's socket. Both forms return
 * tab-separated rows. secondSchema builds on adminSql, while serverProcess, isStopped and server
 * inspect or drive the server process itself.
 */
#include "TestDatabase.h"

#include "db/StatementBuilder.h"
#include "text/Cp949Codec.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <stdexcept>

#ifdef _WIN32
#include <mysql.h>
#endif

namespace TestDb {

// Every helper that needs connection details calls this, so the environment check runs before any
// table is touched.
DatabaseSettings settings()
{
    // The tests empty the tables they reach. Outside ctest nothing points
    // them at their private server, and the configuration would lead them to
    // the demo database or a real one: they stop instead.
    if (qEnvironmentVariableIsEmpty("FAXORDERS_TEST_DB_DIR"))
        qFatal("Run the tests through ctest: it points them at their own private database server.");
    // Only the database part of the configuration is used; the environment prepared by ctest
    // decides where it points.
    return AppConfig::load().database;
}

void reset(DbConnection &db)
{
    // Deletes every row but keeps each table's structure, so a test starts from empty tables with
    // the same schema.
    for (const char *table : {"jufax", "jumchul", "cpan2"})
        execute(db, QStringLiteral("delete from ") + QLatin1String(table));
}

// Wraps raw SQL in a builder with no parameters, so statements such as locks or a rollback go
// through the client's own execute path.
quint64 execute(DbConnection &db, const QString &sql)
{
    StatementBuilder statement;
    statement.add(sql);
    return db.execute(statement.statement());
}

// Same wrapping as execute, but returns the rows through the connection's select.
ResultSet select(DbConnection &db, const QString &sql)
{
    StatementBuilder statement;
    statement.add(sql);
    return db.select(statement.statement());
}

void Line::addTo(DbConnection &db) const
{
    addLine(db, *this);
}

// Each placeholder named in the values list is bound from the matching Line field. nullif turns an
// empty jqnty, jsucost or jend into NULL instead of an empty string, so Line().state("") stores a
// NULL jend. jcheck is always '0'.
void addLine(DbConnection &db, const Line &l)
{
    StatementBuilder q;
    q.add(QStringLiteral("insert into jufax (jdate,jtime,jpno,jktel,jkcode,jkfcode,jkfname,jdname,jqnty,jcname,"
                         "jsucost,jbigo,jisbn,jend,jsenddate,jsendtime,jendmsg,jkddname,jcheck)"));
    q.add(QStringLiteral(
        "values (:jdate,:jtime,:jpno,:jktel,:jkcode,:jkfcode,:jkfname,:jdname,nullif(:jqnty,''),"
        ":jcname,nullif(:jsucost,''),:jbigo,:jisbn,nullif(:jend,''),:jsenddate,:jsendtime,:jendmsg,:jkddname,'0')"));
    // Placeholder names without the colon, each paired with its field, so the binding loop below
    // covers all eighteen.
    const std::pair<const char *, QString> values[] = {
        {"jdate", l.jdate},     {"jtime", l.jtime},       {"jpno", l.jpno},           {"jktel", l.jktel},
        {"jkcode", l.jkcode},   {"jkfcode", l.jkfcode},   {"jkfname", l.jkfname},     {"jdname", l.jdname},
        {"jqnty", l.jqnty},     {"jcname", l.jcname},     {"jsucost", l.jsucost},     {"jbigo", l.jbigo},
        {"jisbn", l.jisbn},     {"jend", l.jend},         {"jsenddate", l.jsenddate}, {"jsendtime", l.jsendtime},
        {"jendmsg", l.jendmsg}, {"jkddname", l.jkddname},
    };
    for (const auto &[name, value] : values)
        q.setParam(QLatin1String(name), value);
    db.execute(q.statement());
}

// Address, telephone and fax default to empty strings in the header, so a test can add a shop with
// only its code and name.
void addShop(DbConnection &db, const QString &code, const QString &name, const QString &address, const QString &tel,
             const QString &fax)
{
    StatementBuilder q;
    q.add(QStringLiteral("insert into jumchul (mcode,mname,maddr,motel,mofax) values (:c,:n,:a,:t,:f)"));
    q.setParam(QStringLiteral("c"), code);
    q.setParam(QStringLiteral("n"), name);
    q.setParam(QStringLiteral("a"), address);
    q.setParam(QStringLiteral("t"), tel);
    q.setParam(QStringLiteral("f"), fax);
    db.execute(q.statement());
}

// The numeric code is bound as text. The comantel column always gets the same fixed literal, and
// coman2 holds the password.
void addAccount(DbConnection &db, int code, const QString &fax, const QString &password, const QString &name,
                const QString &email, const QString &concode)
{
    StatementBuilder q;
    q.add(QStringLiteral("insert into cpan2 (CCODE,CCNAME,COFAX,coman2,CEMAIL,comantel,concode) "
                         "values (:c,:n,:f,:p,:e,'091001 09:00',:m)"));
    q.setParam(QStringLiteral("c"), QString::number(code));
    q.setParam(QStringLiteral("n"), name);
    q.setParam(QStringLiteral("f"), fax);
    q.setParam(QStringLiteral("p"), password);
    q.setParam(QStringLiteral("e"), email);
    q.setParam(QStringLiteral("m"), concode);
    db.execute(q.statement());
}

// Releases the locks that holder's open transaction took, through a plain statement on that same
// connection.
void rollback(DbConnection &holder)
{
    execute(holder, QStringLiteral("rollback"));
}

#ifdef _WIN32

// Under Wine no Linux client can be started: root's own session over
// loopback, answering like the client's batch mode (tab-separated, NULL).
QString adminSql(const QString &sql)
{
    // The handle is closed on every exit path, including both failure paths before they throw.
    MYSQL *mysql = mysql_init(nullptr);
    const QByteArray port = qgetenv("FAXORDERS_DB_PORT");
    // In the configured database, so statements name its tables alone.
    const QByteArray schema = settings().schema.toUtf8();
    if (!mysql_real_connect(mysql, "127.0.0.1", "root", nullptr, schema.constData(), port.toUInt(), nullptr,
                            CLIENT_MULTI_STATEMENTS)) {
        const std::string error = mysql_error(mysql);
        mysql_close(mysql);
        throw std::runtime_error("admin connection failed: " + error);
    }
    // The session is set to latin1 and the statement is sent as CP949 bytes, the same pairing the
    // command-line path below uses, so both paths pass the same bytes.
    mysql_set_character_set(mysql, "latin1");
    const QByteArray statement = Cp949::encode(sql);
    if (mysql_real_query(mysql, statement.constData(), (unsigned long)statement.size()) != 0) {
        const std::string error = mysql_error(mysql);
        mysql_close(mysql);
        throw std::runtime_error("admin statement failed: " + error);
    }
    QByteArray out;
    // Every statement's rows, as the batch client prints them one after another.
    do {
        // A statement with no result set, such as a grant, yields null here. In a do-while,
        // continue still evaluates mysql_next_result, so the loop moves on to the next statement.
        MYSQL_RES *result = mysql_store_result(mysql);
        if (!result)
            continue;
        const unsigned int columns = mysql_num_fields(result);
        while (MYSQL_ROW row = mysql_fetch_row(result)) {
            const unsigned long *lengths = mysql_fetch_lengths(result);
            // A newline goes only between rows, so the result has no trailing newline, which
            // matches the chopped output of the other path.
            if (!out.isEmpty())
                out += '\n';
            for (unsigned int i = 0; i < columns; ++i) {
                if (i)
                    out += '\t';
                // SQL NULL is written as the word NULL, as batch mode prints it. The lengths keep
                // any embedded zero bytes.
                out += row[i] ? QByteArray(row[i], qsizetype(lengths[i])) : QByteArray("NULL");
            }
        }
        mysql_free_result(result);
    } while (mysql_next_result(mysql) == 0);
    mysql_close(mysql);
    return Cp949::decode(out);
}

#else

// -N drops column headers, -r prints values raw and -B gives tab-separated batch output.
QString adminSql(const QString &sql)
{
    QProcess p;
    // The statement goes in and the answer comes out as CP949 bytes, as the
    // client's own connection sends and reads them.
    p.start(
        QStringLiteral("mariadb"),
        {QStringLiteral("--no-defaults"), QStringLiteral("--default-character-set=latin1"),
         QStringLiteral("--socket=") + qEnvironmentVariable("FAXORDERS_TEST_DB_DIR") + QStringLiteral("/mysqld.sock"),
         QStringLiteral("-uroot"), QStringLiteral("-N"), QStringLiteral("-r"), QStringLiteral("-B"),
         // In the configured database, so statements name its tables alone.
         QStringLiteral("--database=") + settings().schema});
    // The appended semicolon ends the last statement, which lets callers such as secondSchema
    // leave it off.
    p.write(Cp949::encode(sql + QLatin1Char(';')));
    p.closeWriteChannel();
    // Throws on a timeout after 30 seconds as well as on a nonzero exit code.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        throw std::runtime_error("admin statement failed: " + p.readAllStandardError().toStdString());
    QString out = Cp949::decode(p.readAllStandardOutput());
    // Trailing newlines are removed, so a single value compares directly, e.g. "3\n" becomes "3".
    while (out.endsWith(QLatin1Char('\n')))
        out.chop(1);
    return out;
}

#endif

DatabaseSettings secondSchema(const QString &name)
{
    // Everything is built into one script and runs in a single admin call. With the name
    // tavdb_second and the table jufax, the loop adds "create table if not exists
    // tavdb_second.jufax like <schema>.jufax; delete from tavdb_second.jufax;".
    QString sql = QStringLiteral("create database if not exists %1 character set latin1;").arg(name);
    // The delete empties tables left over from an earlier run, since "if not exists" keeps any old
    // rows.
    for (const char *table : {"jufax", "jumchul", "cpan2"})
        sql += QStringLiteral("create table if not exists %1.%2 like %3.%2; delete from %1.%2;")
                   .arg(name, QLatin1String(table), settings().schema);
    const QString user = settings().user;
    // The client's user is granted access under both host forms, loopback IP and localhost,
    // because MariaDB matches them as different accounts.
    sql +=
        QStringLiteral("grant all on %1.* to '%2'@'127.0.0.1'; grant all on %1.* to '%2'@'localhost'").arg(name, user);
    adminSql(sql);
    // The result is a copy of the normal settings with only the schema changed.
    DatabaseSettings s = settings();
    s.schema = name;
    return s;
}

qint64 serverProcess(const QString &dir)
{
    // This must match one argv entry exactly, e.g. "--datadir=/tmp/x/data" for dir "/tmp/x".
    const QByteArray datadir = "--datadir=" + dir.toLocal8Bit() + "/data";
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        // /proc/PID/cmdline separates arguments with NUL bytes, so splitting on zero rebuilds
        // argv.
        const QList<QByteArray> args = cmdline.readAll().split('\0');
        if (!args.isEmpty() && args.first().endsWith("mariadbd") && args.contains(datadir))
            return pid;
    }
    return 0;
}

bool isStopped(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // The state field follows the last ')' and one space; lastIndexOf copes with a command name
    // that itself contains ')'. In "42 (mariadbd) T 1 ...", the character at close + 2 is 'T'. A
    // process that cannot be read counts as not stopped.
    const qsizetype close = line.lastIndexOf(')');
    return close > 0 && line.mid(close + 2, 1) == "T";
}

void server(const QString &command)
{
    QProcess p;
    // The script gets the command, the server folder and the port, in that order, all taken from
    // the ctest environment.
    p.start(QStringLiteral("bash"),
            {qEnvironmentVariable("FAXORDERS_SOURCE_DIR") + QStringLiteral("/scripts/db.sh"), command,
             qEnvironmentVariable("FAXORDERS_TEST_DB_DIR"), qEnvironmentVariable("FAXORDERS_DB_PORT")});
    // Waits at most a minute for the script.
    p.waitForFinished(60000);
}

} // namespace TestDb
