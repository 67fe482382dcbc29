#include "DbConnection.h"

#include "DbError.h"
#include "text/Cp949Codec.h"

#include <QElapsedTimer>
#include <mysql.h>

#include <vector>

namespace {

// A statement chosen as a deadlock's victim is run again this many times.
constexpr int kDeadlockRetries = 5;
// A read whose session died within this time is run once more on a new one.
constexpr qint64 kSlowDeathMs = 2000;

DbError errorOf(MYSQL *mysql)
{
    return DbError(Cp949::decode(QByteArray(mysql_error(mysql))), mysql_errno(mysql));
}

DbError errorOf(MYSQL_STMT *stmt)
{
    return DbError(Cp949::decode(QByteArray(mysql_stmt_error(stmt))), mysql_stmt_errno(stmt));
}

struct StatementGuard {
    MYSQL_STMT *stmt;
    ~StatementGuard()
    {
        if (stmt)
            mysql_stmt_close(stmt);
    }
};

struct ResultGuard {
    MYSQL_RES *res;
    ~ResultGuard()
    {
        if (res)
            mysql_free_result(res);
    }
};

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

    ~Session() { drop(); }

    void drop()
    {
        if (mysql) {
            mysql_close(mysql);
            mysql = nullptr;
        }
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
        // The list query groups by the order key and shows the other columns
        // of any line of the group, which ONLY_FULL_GROUP_BY forbids.
        static const char relax[] =
            "SET SESSION sql_mode = TRIM(BOTH ',' FROM REPLACE(CONCAT(',', @@SESSION.sql_mode, ','),"
            " ',ONLY_FULL_GROUP_BY,', ','))";
        if (mysql_real_query(m, relax, sizeof relax - 1)) {
            DbError error = errorOf(m);
            mysql_close(m);
            throw error;
        }
        mysql = m;
    }

    ResultSet selectText(const QByteArray &sql)
    {
        if (mysql_real_query(mysql, sql.constData(), sql.size()))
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

    // Runs a prepared statement with its values bound; fills `out` when it has rows.
    quint64 runPrepared(const QByteArray &sql, const QList<QByteArray> &values, ResultSet *out)
    {
        StatementGuard guard{mysql_stmt_init(mysql)};
        MYSQL_STMT *stmt = guard.stmt;
        if (!stmt)
            throw errorOf(mysql);
        if (mysql_stmt_prepare(stmt, sql.constData(), (unsigned long)sql.size()))
            throw errorOf(stmt);
        if (mysql_stmt_param_count(stmt) != unsigned(values.size()))
            throw DbError(QStringLiteral("매개변수의 수가 맞지 않습니다."), 0);

        std::vector<MYSQL_BIND> params(size_t(values.size()));
        std::vector<unsigned long> paramLengths(size_t(values.size()));
        for (qsizetype i = 0; i < values.size(); ++i) {
            MYSQL_BIND &b = params[size_t(i)];
            b = MYSQL_BIND{};
            paramLengths[size_t(i)] = (unsigned long)values[i].size();
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = const_cast<char *>(values[i].constData());
            b.buffer_length = paramLengths[size_t(i)];
            b.length = &paramLengths[size_t(i)];
        }
        if (!params.empty() && mysql_stmt_bind_param(stmt, params.data()))
            throw errorOf(stmt);
        if (mysql_stmt_execute(stmt))
            throw errorOf(stmt);

        ResultGuard meta{mysql_stmt_result_metadata(stmt)};
        if (!meta.res)
            return mysql_stmt_affected_rows(stmt);
        if (!out)
            throw DbError(QStringLiteral("행을 돌려주는 문장은 실행할 수 없습니다."), 0);
        if (mysql_stmt_store_result(stmt))
            throw errorOf(stmt);
        readColumns(meta.res, *out);

        const size_t columns = size_t(out->columnCount);
        constexpr unsigned long kInitial = 256;
        std::vector<MYSQL_BIND> binds(columns);
        std::vector<std::vector<char>> buffers(columns, std::vector<char>(kInitial));
        std::vector<unsigned long> lengths(columns);
        std::vector<my_bool> nulls(columns);
        for (size_t i = 0; i < columns; ++i) {
            binds[i] = MYSQL_BIND{};
            binds[i].buffer_type = MYSQL_TYPE_STRING;
            binds[i].buffer = buffers[i].data();
            binds[i].buffer_length = kInitial;
            binds[i].length = &lengths[i];
            binds[i].is_null = &nulls[i];
        }
        if (mysql_stmt_bind_result(stmt, binds.data()))
            throw errorOf(stmt);
        out->reserve(size_t(mysql_stmt_num_rows(stmt)) * columns);
        for (;;) {
            int rc = mysql_stmt_fetch(stmt);
            if (rc == MYSQL_NO_DATA)
                break;
            if (rc == 1)
                throw errorOf(stmt);
            for (size_t i = 0; i < columns; ++i) {
                if (nulls[i]) {
                    out->addCell(nullptr, 0);
                } else if (lengths[i] <= kInitial) {
                    out->addCell(buffers[i].data(), lengths[i]);
                } else {
                    QByteArray whole(qsizetype(lengths[i]), Qt::Uninitialized);
                    MYSQL_BIND b{};
                    b.buffer_type = MYSQL_TYPE_STRING;
                    b.buffer = whole.data();
                    b.buffer_length = lengths[i];
                    if (mysql_stmt_fetch_column(stmt, &b, unsigned(i), 0))
                        throw errorOf(stmt);
                    out->addCell(whole.constData(), lengths[i]);
                }
            }
            out->endRow();
        }
        return 0;
    }
};

DbConnection::DbConnection(const DatabaseSettings &settings)
    : orderList(*this, QStringLiteral("qrylist")),
      orderLines(*this, QStringLiteral("qrydetail")),
      waitingOrders(*this, QStringLiteral("qryTemp")),
      accounts(*this, QStringLiteral("serq")),
      newAccount(*this, QStringLiteral("temp2")),
      exportHeader(*this, QStringLiteral("phq")),
      outputLines(*this, QStringLiteral("bbb")),
      settings_(settings),
      session_(std::make_unique<Session>())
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

ResultSet DbConnection::select(const QByteArray &sql, const QList<QByteArray> &values)
{
    for (int attempt = 0;; ++attempt) {
        if (!session_->mysql)
            connect();
        QElapsedTimer clock;
        clock.start();
        try {
            if (values.isEmpty())
                return session_->selectText(sql);
            ResultSet out;
            session_->runPrepared(sql, values, &out);
            return out;
        } catch (const DbError &error) {
            if (!error.isConnectionLost())
                throw;
            session_->drop();
            // A session that was already gone fails at once: read again on a
            // new one. One that died slowly (a hung server) is not waited on twice.
            if (attempt > 0 || clock.elapsed() > kSlowDeathMs)
                throw;
        }
    }
}

quint64 DbConnection::execute(const QByteArray &sql, const QList<QByteArray> &values)
{
    if (session_->mysql && mysql_ping(session_->mysql) != 0)
        session_->drop(); // gone while idle: nothing was sent yet, so connect again
    for (int attempt = 0;; ++attempt) {
        if (!session_->mysql)
            connect();
        try {
            if (values.isEmpty()) {
                if (mysql_real_query(session_->mysql, sql.constData(), (unsigned long)sql.size()))
                    throw errorOf(session_->mysql);
                if (MYSQL_RES *res = mysql_store_result(session_->mysql))
                    mysql_free_result(res);
                return mysql_affected_rows(session_->mysql);
            }
            return session_->runPrepared(sql, values, nullptr);
        } catch (const DbError &error) {
            // A statement chosen as a deadlock's victim was rolled back whole:
            // running it again cannot apply it twice.
            if (error.isDeadlock() && attempt < kDeadlockRetries)
                continue;
            // Whether the server applied it is unknown: report, never resend.
            if (error.isConnectionLost())
                session_->drop();
            throw;
        }
    }
}
