/*
 * Helpers shared by the benchmark programs. medianMs and median turn repeated runs into one
 * figure, and runProcess and mariadbArgs start child programs. busiestNumbers and giveAccounts
 * prepare the database so that command lines can name real numbers with a known password. tableRow
 * prints each result as a tab-separated ROW line on standard output.
 */
#include "BenchSupport.h"

#include "config/AppConfig.h"
#include "db/DbConnection.h"
#include "db/NamedParameters.h"
#include "db/StatementBuilder.h"

#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>

namespace Bench {

// Sorts its own copy; an even count gives the mean of the two middle values, so {3, 1, 2, 10}
// sorts to 1, 2, 3, 10 and gives 2.5. An empty list gives 0.
double median(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const size_t mid = samples.size() / 2;
    return samples.size() % 2 ? samples[mid] : (samples[mid - 1] + samples[mid]) / 2;
}

double medianMs(int runs, const std::function<void()> &work)
{
    // The first call is not timed. With runs 0 or less there are no samples and the result is 0.
    work();
    std::vector<double> samples;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        samples.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return median(samples);
}

bool runProcess(const QString &program, const QStringList &args, const QByteArray &input)
{
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(program, args);
    if (!input.isEmpty()) {
        p.write(input);
    }
    p.closeWriteChannel();
    // Waits at most two minutes; a timeout or a non-zero exit code gives false.
    return p.waitForFinished(120000) && p.exitCode() == 0;
}

QString inlineStatement(const StatementBuilder &query)
{
    PlaceholderText placeholders = replaceNamedParameters(query.text());
    QString out;
    int next = 0;
    for (QChar c : placeholders.sql) {
        // The n-th '?' takes the value of the n-th name, and a '?' beyond the list of names is
        // copied as is.
        if (c == u'?' && next < placeholders.names.size()) {
            QString v = query.param(placeholders.names.at(next++));
            // Backslashes are doubled before quotes are escaped, so O'Neil becomes 'O\'Neil' and
            // the added backslash is not doubled again.
            v.replace(QLatin1String("\\"), QLatin1String("\\\\")).replace(QLatin1String("'"), QLatin1String("\\'"));
            out += QLatin1Char('\'') + v + QLatin1Char('\'');
        } else {
            out += c;
        }
    }
    return out;
}

QStringList busiestNumbers(DbConnection &db, const QDate &from)
{
    StatementBuilder q;
    q.add(QStringLiteral("select jktel from jufax where jdate >= :d group by jktel order by count(*) desc limit 20"));
    // The date text is year first with fixed widths, so comparing it as text with >= orders it
    // like the date.
    q.setParam(QStringLiteral("d"), from.toString(QStringLiteral("yyyy.MM.dd")));
    const ResultSet rows = db.select(q.statement());
    QStringList numbers;
    for (int row = 0; row < rows.rowCount; ++row)
        numbers << rows.text(row, 0);
    return numbers;
}

quint64 execute(DbConnection &db, const QString &sql)
{
    StatementBuilder q;
    q.add(sql);
    return db.execute(q.statement());
}

QStringList giveAccounts(DbConnection &db, const QStringList &numbers)
{
    QStringList entries;
    // The 20 codes from 90000 are cleared, and each number's old account is deleted before its new
    // row is written, so reruns leave one account per number.
    execute(db, QStringLiteral("delete from cpan2 where ccode between '90000' and '90019'"));
    for (int i = 0; i < numbers.size(); ++i) {
        StatementBuilder q;
        q.add(QStringLiteral("delete from cpan2 where cofax = :f"));
        q.setParam(QStringLiteral("f"), numbers.at(i));
        db.execute(q.statement());
        q.clear();
        q.add(QStringLiteral("insert into cpan2 (CCODE,CCNAME,COFAX,coman2,CEMAIL,comantel,concode) "
                             "values (:c, '벤치', :f, '1234', '', '091001 09:00', '1')"));
        q.setParam(QStringLiteral("c"), QString::number(90000 + i));
        q.setParam(QStringLiteral("f"), numbers.at(i));
        db.execute(q.statement());
        entries << numbers.at(i) + QStringLiteral("(1234)");
    }
    return entries;
}

QStringList mariadbArgs()
{
    const DatabaseSettings db = AppConfig::load().database;
    // Set in this process's environment, so each mariadb client started afterwards inherits it.
    qputenv("MYSQL_PWD", db.password.toUtf8());
    QStringList args{QStringLiteral("--no-defaults"),
                     QStringLiteral("--default-character-set=latin1"),
                     QStringLiteral("--protocol=tcp"),
                     QStringLiteral("-h"),
                     db.host,
                     QStringLiteral("-P"),
                     QString::number(db.port),
                     QStringLiteral("-u"),
                     db.user};
    // The same protection as the client's own connection.
    // (The client may otherwise try TLS on its own when the server offers it.)
    args << (db.tls != TlsMode::Off ? QStringLiteral("--ssl") : QStringLiteral("--skip-ssl"));
    if (db.tls == TlsMode::Verify)
        args << QStringLiteral("--ssl-verify-server-cert");
    if (!db.tlsCa.isEmpty())
        args << QStringLiteral("--ssl-ca=") + db.tlsCa;
    return args << db.schema;
}

void tableRow(const QString &figure, const QString &ours, const QString &yardstick)
{
    std::printf("ROW\t%s\t%s\t%s\n", qPrintable(figure), qPrintable(ours), qPrintable(yardstick));
}

} // namespace Bench
