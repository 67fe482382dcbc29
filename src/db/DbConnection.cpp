#include "DbConnection.h"

#include "DbError.h"
#include "lib/Cp949Codec.h"

#include <QElapsedTimer>
#include <mysql.h>
#include <errmsg.h>
#include <mysqld_error.h>

#include <QHash>
#ifdef _WIN32
#include <winsock2.h>
#else
#include <poll.h>
#endif

namespace {

// Errors after which the session is gone and a new connection is needed.
bool isConnectionLost(unsigned code)
{
    switch (code) {
    case CR_SERVER_GONE_ERROR:
    case CR_SERVER_LOST:
    case CR_CONNECTION_ERROR:
    case CR_CONN_HOST_ERROR:
    case CR_SERVER_LOST_EXTENDED:
    case ER_CONNECTION_KILLED:
    case ER_SERVER_SHUTDOWN:
        return true;
    default:
        return false;
    }
}

DbError errorOf(MYSQL *mysql)
{
    return DbError(Cp949::decode(QByteArray(mysql_error(mysql))), mysql_errno(mysql));
}

struct ResultGuard {
    MYSQL_RES *res;
    ~ResultGuard()
    {
        if (res)
            mysql_free_result(res);
    }
};

// Refusals that come only from ONLY_FULL_GROUP_BY, raised before anything runs.
bool isFullGroupByRefusal(unsigned code)
{
    return code == ER_WRONG_FIELD_WITH_GROUP || code == ER_MIX_OF_GROUP_FUNC_AND_FIELDS;
}

// How many results are kept at most; past that they are all forgotten.
constexpr int kKeptLimit = 256;

QByteArray keyOf(const Statement &statement)
{
    QByteArray key;
    for (const QList<QByteArray> *part : {&statement.pieces, &statement.values}) {
        for (const QByteArray &bytes : *part)
            key += QByteArray::number(bytes.size()) + ':' + bytes;
        key += '|';
    }
    return key;
}

void readColumns(MYSQL_RES *meta, ResultSet &out)
{
    const unsigned count = mysql_num_fields(meta);
    MYSQL_FIELD *fields = mysql_fetch_fields(meta);
    for (unsigned i = 0; i < count; ++i)
        out.addColumn(Cp949::decode(QByteArray(fields[i].name, int(fields[i].name_length))));
}

} // namespace

struct DbConnection::Session {
    MYSQL *mysql = nullptr;
    // The grouping rule is relaxed on this session (see relaxGrouping).
    bool groupingRelaxed = false;

    ~Session() { drop(); }

    void drop()
    {
        if (mysql) {
            mysql_close(mysql);
            mysql = nullptr;
        }
        groupingRelaxed = false;
    }

    void open(const DatabaseSettings &s)
    {
        drop();
        MYSQL *m = mysql_init(nullptr);
        if (!m)
            throw DbError(QStringLiteral("데이터베이스 클라이언트를 준비할 수 없습니다."), 0);
        // latin1 so the server passes our CP949 bytes through unchanged.
        mysql_options(m, MYSQL_SET_CHARSET_NAME, "latin1");
        unsigned connectTimeout = unsigned(qMax(1, s.connectTimeout));
        unsigned readTimeout = unsigned(qMax(1, s.readTimeout));
        unsigned writeTimeout = unsigned(qMax(1, s.writeTimeout));
        mysql_options(m, MYSQL_OPT_CONNECT_TIMEOUT, &connectTimeout);
        mysql_options(m, MYSQL_OPT_READ_TIMEOUT, &readTimeout);
        mysql_options(m, MYSQL_OPT_WRITE_TIMEOUT, &writeTimeout);
        my_bool reconnect = 0; // we reconnect ourselves, knowing reads from writes
        mysql_options(m, MYSQL_OPT_RECONNECT, &reconnect);
        unsigned int localInfile = 0;
        mysql_options(m, MYSQL_OPT_LOCAL_INFILE, &localInfile);
        if (s.compress)
            mysql_options(m, MYSQL_OPT_COMPRESS, nullptr);

        const QByteArray host = s.host.toUtf8();
        const QByteArray user = s.user.toUtf8();
        const QByteArray password = s.password.toUtf8();
        const QByteArray schema = s.schema.toUtf8();
        if (!mysql_real_connect(m, host.constData(), user.constData(), password.constData(),
                                schema.constData(), unsigned(s.port), nullptr, 0)) {
            DbError error = errorOf(m);
            mysql_close(m);
            throw error;
        }
        mysql = m;
    }

    // The list query groups by the order key and shows the other columns of
    // any line of the group, which ONLY_FULL_GROUP_BY forbids. A server that
    // enforces it refuses such a statement before running it; the session
    // then drops the rule once, for its whole life. A server without the rule
    // never pays a round trip for it.
    void relaxGrouping()
    {
        static const char relax[] =
            "SET SESSION sql_mode = TRIM(BOTH ',' FROM REPLACE(CONCAT(',', @@SESSION.sql_mode, ','),"
            " ',ONLY_FULL_GROUP_BY,', ','))";
        if (mysql_real_query(mysql, relax, sizeof relax - 1))
            throw errorOf(mysql);
        groupingRelaxed = true;
    }

    // Whether an idle session may have been ended by the server: its socket
    // is readable (end of stream, or a farewell packet) while nothing was
    // asked. Costs no round trip.
    bool mayBeGone() const
    {
        const my_socket fd = mysql_get_socket(mysql);
        if (fd == my_socket(-1))
            return true;
#ifdef _WIN32
        WSAPOLLFD p{fd, POLLRDNORM, 0};
        return WSAPoll(&p, 1, 0) != 0;
#else
        pollfd p{int(fd), short(POLLIN | POLLRDHUP), 0};
        return poll(&p, 1, 0) != 0;
#endif
    }

    // The statement's text with each value written in as a quoted literal,
    // escaped by the client library for this session's character set and
    // its quoting mode. With latin1 every byte is one character, so a CP949
    // trail byte 0x5C is escaped like any backslash and reaches the column as is.
    QByteArray spliced(const Statement &statement) const
    {
        QByteArray sql = statement.pieces.value(0);
        QByteArray escaped;
        for (qsizetype i = 0; i < statement.values.size(); ++i) {
            const QByteArray &value = statement.values[i];
            escaped.resize(value.size() * 2 + 1);
            const unsigned long length =
                mysql_real_escape_string(mysql, escaped.data(), value.constData(), (unsigned long)value.size());
            if (length == (unsigned long)-1)
                throw DbError(QStringLiteral("값을 문장에 넣을 수 없습니다."), 0);
            sql += '\'';
            sql.append(escaped.constData(), qsizetype(length));
            sql += '\'';
            sql += statement.pieces.value(i + 1);
        }
        return sql;
    }

    ResultSet selectText(const QByteArray &sql)
    {
        if (mysql_real_query(mysql, sql.constData(), (unsigned long)sql.size()))
            throw errorOf(mysql);
        ResultGuard res{mysql_store_result(mysql)};
        ResultSet out;
        if (!res.res) {
            if (mysql_field_count(mysql) != 0)
                throw errorOf(mysql);
            return out;
        }
        readColumns(res.res, out);
        const unsigned columns = unsigned(out.columnCount);
        out.reserve(size_t(mysql_num_rows(res.res)) * columns);
        while (MYSQL_ROW row = mysql_fetch_row(res.res)) {
            unsigned long *lengths = mysql_fetch_lengths(res.res);
            for (unsigned i = 0; i < columns; ++i)
                out.addCell(row[i], lengths[i]);
            out.endRow();
        }
        return out;
    }

    quint64 executeText(const QByteArray &sql)
    {
        if (mysql_real_query(mysql, sql.constData(), (unsigned long)sql.size()))
            throw errorOf(mysql);
        if (MYSQL_RES *res = mysql_store_result(mysql))
            mysql_free_result(res);
        return mysql_affected_rows(mysql);
    }
};

struct DbConnection::Kept {
    QHash<QByteArray, ResultSet> results;
};

DbConnection::DbConnection(const DatabaseSettings &settings)
    : qrylist(*this, QStringLiteral("qrylist")),
      qrydetail(*this, QStringLiteral("qrydetail")),
      qryTemp(*this, QStringLiteral("qryTemp")),
      serq(*this, QStringLiteral("serq")),
      temp2(*this, QStringLiteral("temp2")),
      phq(*this, QStringLiteral("phq")),
      bbb(*this, QStringLiteral("bbb")),
      settings_(settings),
      session_(std::make_unique<Session>()),
      kept_(std::make_unique<Kept>())
{
}

DbConnection::~DbConnection() = default;

void DbConnection::connect()
{
    session_->open(settings_);
}

bool DbConnection::isConnected() const
{
    return session_->mysql != nullptr;
}

unsigned long DbConnection::threadId() const
{
    return session_->mysql ? mysql_thread_id(session_->mysql) : 0;
}

void DbConnection::forgetKeptResults()
{
    kept_->results.clear();
    ++keptGeneration_;
}

bool DbConnection::isKept(const Statement &statement) const
{
    return kept_->results.contains(keyOf(statement));
}

bool DbConnection::offerKept(quint64 generation, const Statement &statement, const ResultSet &rows)
{
    if (generation != keptGeneration_ || kept_->results.size() >= kKeptLimit)
        return false;
    kept_->results.insert(keyOf(statement), rows);
    return true;
}

int DbConnection::keptResults() const
{
    return int(kept_->results.size());
}

ResultSet DbConnection::select(const Statement &statement)
{
    forgetKeptResults();
    return run(statement);
}

ResultSet DbConnection::selectKept(const Statement &statement)
{
    const QByteArray key = keyOf(statement);
    auto it = kept_->results.constFind(key);
    if (it != kept_->results.constEnd())
        return *it;
    ResultSet rows = run(statement);
    if (kept_->results.size() >= kKeptLimit)
        kept_->results.clear();
    kept_->results.insert(key, rows);
    return rows;
}

ResultSet DbConnection::run(const Statement &statement)
{
    for (int attempt = 0;; ++attempt) {
        if (!session_->mysql)
            connect();
        QElapsedTimer clock;
        clock.start();
        try {
            const QByteArray sql = session_->spliced(statement);
            try {
                return session_->selectText(sql);
            } catch (const DbError &error) {
                if (session_->groupingRelaxed || !isFullGroupByRefusal(error.code()))
                    throw;
                session_->relaxGrouping();
                return session_->selectText(sql);
            }
        } catch (const DbError &error) {
            if (!isConnectionLost(error.code()))
                throw;
            session_->drop();
            // A session that was already gone fails at once: read again on a
            // new one. One that died slowly (a hung server) is not waited on twice.
            if (attempt > 0 || clock.elapsed() > 2000)
                throw;
        }
    }
}

quint64 DbConnection::execute(const Statement &statement)
{
    forgetKeptResults();
    // Gone while idle: nothing was sent yet, so connect again. Only a session
    // whose socket shows a sign of it is asked, so a write costs one trip.
    if (session_->mysql && session_->mayBeGone() && mysql_ping(session_->mysql) != 0)
        session_->drop();
    for (int attempt = 0;; ++attempt) {
        if (!session_->mysql)
            connect();
        try {
            return session_->executeText(session_->spliced(statement));
        } catch (const DbError &error) {
            // A statement chosen as a deadlock's victim was rolled back whole:
            // running it again cannot apply it twice.
            if (error.code() == ER_LOCK_DEADLOCK && attempt < 5)
                continue;
            // Whether the server applied it is unknown: report, never resend.
            if (isConnectionLost(error.code()))
                session_->drop();
            throw;
        }
    }
}
