#include "TestDatabase.h"

#include "text/Cp949Codec.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <stdexcept>

namespace TestDb {

DatabaseSettings settings()
{
    // The tests empty the tables they reach. Outside ctest nothing points
    // them at their private server, and the configuration would lead them to
    // the demo database or a real one: they stop instead.
    if (qEnvironmentVariableIsEmpty("FAXORDERS_TEST_DB_DIR"))
        qFatal("Run the tests through ctest: it points them at their own private database server.");
    return AppConfig::load().database;
}

void reset(DbConnection &db)
{
    for (const char *table : {"jufax", "jumchul", "cpan2"}) {
        db.newAccount.clear();
        db.newAccount.add(QStringLiteral("delete from ") + QLatin1String(table));
        db.newAccount.execute();
    }
}

void Line::addTo(DbConnection &db) const
{
    addLine(db, *this);
}

void addLine(DbConnection &db, const Line &l)
{
    Query &q = db.newAccount;
    q.clear();
    q.add(QStringLiteral("insert into jufax (jdate,jtime,jpno,jktel,jkcode,jkfcode,jkfname,jdname,jqnty,jcname,"
                         "jsucost,jbigo,jisbn,jend,jsenddate,jsendtime,jendmsg,jkddname,jcheck)"));
    q.add(QStringLiteral("values (:jdate,:jtime,:jpno,:jktel,:jkcode,:jkfcode,:jkfname,:jdname,nullif(:jqnty,''),"
                         ":jcname,nullif(:jsucost,''),:jbigo,:jisbn,nullif(:jend,''),:jsenddate,:jsendtime,:jendmsg,:jkddname,'0')"));
    const std::pair<const char *, QString> values[] = {
        {"jdate", l.jdate},   {"jtime", l.jtime},     {"jpno", l.jpno},       {"jktel", l.jktel},
        {"jkcode", l.jkcode}, {"jkfcode", l.jkfcode}, {"jkfname", l.jkfname}, {"jdname", l.jdname},
        {"jqnty", l.jqnty},   {"jcname", l.jcname},   {"jsucost", l.jsucost}, {"jbigo", l.jbigo},
        {"jisbn", l.jisbn},   {"jend", l.jend},       {"jsenddate", l.jsenddate}, {"jsendtime", l.jsendtime},
        {"jendmsg", l.jendmsg}, {"jkddname", l.jkddname},
    };
    for (const auto &[name, value] : values)
        q.setParam(QLatin1String(name), value);
    q.execute();
}

void addShop(DbConnection &db, const QString &code, const QString &name, const QString &address,
             const QString &tel, const QString &fax)
{
    Query &q = db.newAccount;
    q.clear();
    q.add(QStringLiteral("insert into jumchul (mcode,mname,maddr,motel,mofax) values (:c,:n,:a,:t,:f)"));
    q.setParam(QStringLiteral("c"), code);
    q.setParam(QStringLiteral("n"), name);
    q.setParam(QStringLiteral("a"), address);
    q.setParam(QStringLiteral("t"), tel);
    q.setParam(QStringLiteral("f"), fax);
    q.execute();
}

void addAccount(DbConnection &db, int code, const QString &fax, const QString &password,
                const QString &name, const QString &email, const QString &concode)
{
    Query &q = db.newAccount;
    q.clear();
    q.add(QStringLiteral("insert into cpan2 (CCODE,CCNAME,COFAX,coman2,CEMAIL,comantel,concode) "
                         "values (:c,:n,:f,:p,:e,'091001 09:00',:m)"));
    q.setParam(QStringLiteral("c"), QString::number(code));
    q.setParam(QStringLiteral("n"), name);
    q.setParam(QStringLiteral("f"), fax);
    q.setParam(QStringLiteral("p"), password);
    q.setParam(QStringLiteral("e"), email);
    q.setParam(QStringLiteral("m"), concode);
    q.execute();
}

void rollback(DbConnection &holder)
{
    holder.accounts.clear();
    holder.accounts.add(QStringLiteral("rollback"));
    holder.accounts.execute();
}

QString adminSql(const QString &sql)
{
    QProcess p;
    // The statement goes in and the answer comes out as CP949 bytes, as the
    // client's own connection sends and reads them.
    p.start(QStringLiteral("mariadb"),
            {QStringLiteral("--no-defaults"), QStringLiteral("--default-character-set=latin1"),
             QStringLiteral("--socket=") + qEnvironmentVariable("FAXORDERS_TEST_DB_DIR") + QStringLiteral("/mysqld.sock"),
             QStringLiteral("-uroot"), QStringLiteral("-N"), QStringLiteral("-r"), QStringLiteral("-B")});
    p.write(Cp949::encode(sql + QLatin1Char(';')));
    p.closeWriteChannel();
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        throw std::runtime_error("admin statement failed: " + p.readAllStandardError().toStdString());
    QString out = Cp949::decode(p.readAllStandardOutput());
    while (out.endsWith(QLatin1Char('\n')))
        out.chop(1);
    return out;
}

DatabaseSettings secondSchema(const QString &name)
{
    QString sql = QStringLiteral("create database if not exists %1 character set latin1;").arg(name);
    for (const char *table : {"jufax", "jumchul", "cpan2"})
        sql += QStringLiteral("create table if not exists %1.%2 like tavdb.%2; delete from %1.%2;").arg(name, QLatin1String(table));
    const QString user = settings().user;
    sql += QStringLiteral("grant all on %1.* to '%2'@'127.0.0.1'; grant all on %1.* to '%2'@'localhost'").arg(name, user);
    adminSql(sql);
    DatabaseSettings s = settings();
    s.schema = name;
    return s;
}

qint64 serverProcess(const QString &dir)
{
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
    const qsizetype close = line.lastIndexOf(')');
    return close > 0 && line.mid(close + 2, 1) == "T";
}

void server(const QString &command)
{
    QProcess p;
    p.start(QStringLiteral("bash"), {qEnvironmentVariable("FAXORDERS_SOURCE_DIR") + QStringLiteral("/scripts/db.sh"), command,
                                     qEnvironmentVariable("FAXORDERS_TEST_DB_DIR"), qEnvironmentVariable("FAXORDERS_DB_PORT")});
    p.waitForFinished(60000);
}

} // namespace TestDb
