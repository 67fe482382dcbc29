#include "DbConnection.h"

#include "DbError.h"
#include "FailureMessages.h"
#include "SocketWatchdog.h"
#include "TlsLoginGuard.h"
#include "text/Cp949Codec.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <errmsg.h>
#include <mysql.h>
#include <mysqld_error.h>

#ifdef _WIN32
#include <winsock2.h>
#else
#include <poll.h>
#endif

#include <cerrno>
#include <optional>

namespace {

// A statement chosen as a deadlock's victim is run again this many times.
constexpr int kDeadlockRetries = 5;
// A read whose session died within this time is run once more on a new one.
constexpr qint64 kSlowDeathMs = 2000;

QString serverName(const DatabaseSettings &s)
{
    return s.host + QLatin1Char(':') + QString::number(s.port);
}

// The failure the client library reports, worded for the user: what happened
// at which server and what to do, the library's own text as the detail.
DbError errorOf(MYSQL *mysql, const DatabaseSettings &s, bool connecting = false)
{
    const QString text = Cp949::decode(QByteArray(mysql_error(mysql)));
    const unsigned code = mysql_errno(mysql);
    DbError error(text, code);
    if (connecting)
        error.markWhileConnecting();
    DbError told(FailureMessages::forUser(error.failure(), serverName(s), text), code);
    if (connecting)
        told.markWhileConnecting();
    return told.withDetail(text);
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

void readColumns(MYSQL_RES *meta, ResultSet &out)
{
    const unsigned count = mysql_num_fields(meta);
    MYSQL_FIELD *fields = mysql_fetch_fields(meta);
    for (unsigned i = 0; i < count; ++i)
        out.addColumn(Cp949::decode(QByteArray(fields[i].name, int(fields[i].name_length))));
}

// Waits for one socket: the system's poll, WSAPoll on Windows.
int pollSocket(my_socket socket, short events, int timeoutMs)
{
#ifdef _WIN32
    WSAPOLLFD p{SOCKET(socket), events, 0};
    return WSAPoll(&p, 1, timeoutMs);
#else
    pollfd p{int(socket), events, 0};
    return ::poll(&p, 1, timeoutMs);
#endif
}

// The time bound of the statement under way on this thread (see
// DbConnection::CommandDeadline), and whether it ran out.
thread_local QDeadlineTimer *activeDeadline = nullptr;
thread_local bool deadlinePassed = false;
// Its bound at the watchdog, which shuts the socket down when it passes:
// encrypted reads never come to waitForServer below.
thread_local quint64 activeWatch = 0;

bool deadlineReached()
{
    return deadlinePassed || (activeWatch && SocketWatchdog::instance().fired(activeWatch));
}

// The socket the statement under way waits on, for the watchdog.
void watchSocket(MYSQL *mysql)
{
    if (activeWatch)
        SocketWatchdog::instance().watch(activeWatch, mysql ? qintptr(mysql_get_socket(mysql)) : -1);
}

// Every wait of the client library for the server comes here, so a server
// that answers a byte at a time still meets the overall deadline, not only
// the per-read time-out.
int waitForServer(my_socket socket, my_bool isRead, int timeoutMs)
{
    int wait = timeoutMs > 0 ? timeoutMs : -1;
    if (activeDeadline) {
        const qint64 left = activeDeadline->remainingTime();
        if (left == 0) {
            deadlinePassed = true;
            return 0;
        }
        if (left > 0 && (wait < 0 || left < wait))
            wait = int(left);
    }
    int rc;
    do {
        rc = pollSocket(socket, isRead ? POLLIN : POLLOUT, wait);
    } while (rc < 0 && errno == EINTR);
    if (rc == 0 && activeDeadline && activeDeadline->hasExpired())
        deadlinePassed = true;
    return rc;
}

DbError deadlineError(const DatabaseSettings &s, DbError::Kind kind)
{
    QString message = QStringLiteral("데이터베이스 서버 %1 이(가) %2초 안에 응답을 마치지 않아 중단했습니다.")
                          .arg(serverName(s))
                          .arg(s.deadline);
    if (kind == DbError::Kind::OutcomeUnknown)
        message += QLatin1Char(' ') + DbConnection::outcomeUnknownNote();
    message += QStringLiteral(" 인터넷 연결을 확인하고 잠시 후 다시 시도해 주세요.");
    return DbError(message, CR_SERVER_LOST, kind).markTimedOut();
}

// The server stopped waiting for a lock held by another session: the
// statement did nothing and the session goes on. The code stays, so callers
// can still tell (DbError::lockWaitTimedOut).
DbError lockedElsewhere(const DbError &error)
{
    return DbError(DbConnection::lockedElsewhereMessage(), error.code());
}

// TLS as configured; with On or Verify a server without TLS is refused, never
// spoken to in clear text.
void applyTls(MYSQL *m, const DatabaseSettings &s)
{
    if (s.tls == TlsMode::Off)
        return;
    my_bool enforce = 1;
    mysql_options(m, MYSQL_OPT_SSL_ENFORCE, &enforce);
    my_bool verify = s.tls == TlsMode::Verify ? 1 : 0;
    mysql_options(m, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &verify);
    // The library copies the texts.
    const QByteArray ca = QFile::encodeName(s.tlsCa), cert = QFile::encodeName(s.tlsCert),
                     key = QFile::encodeName(s.tlsKey);
    if (!ca.isEmpty())
        mysql_options(m, MYSQL_OPT_SSL_CA, ca.constData());
    if (!cert.isEmpty())
        mysql_options(m, MYSQL_OPT_SSL_CERT, cert.constData());
    if (!key.isEmpty())
        mysql_options(m, MYSQL_OPT_SSL_KEY, key.constData());
}

// Why an encrypted connection could not be made: the server offered no TLS
// (seen in its greeting, before anything was sent), or its certificate failed
// the check.
enum class TlsRefusal { NotOfferedNothingSent, NotOffered, Certificate };

DbError tlsRefused(const DatabaseSettings &s, const DbError &cause, TlsRefusal refusal)
{
    const QString checkServer =
        QStringLiteral(" 서버 주소(host)와 포트(port)가 맞는지 확인하거나 벨모라(02-338-6655)에 문의해 주세요.");
    QString why;
    if (refusal == TlsRefusal::NotOfferedNothingSent)
        why = QStringLiteral("서버가 암호화를 지원하지 않습니다(로그인 정보는 보내지 않았습니다).") + checkServer;
    else if (refusal == TlsRefusal::NotOffered)
        why = QStringLiteral("서버가 암호화를 지원하지 않습니다.") + checkServer;
    else if (s.tls == TlsMode::Verify)
        why = QStringLiteral("서버의 인증서를 믿을 수 없거나 인증서의 이름이 서버 이름과 다릅니다. "
                             "tls_ca 가 서버 인증서에 서명한 인증 기관인지, host 가 인증서의 이름인지 확인해 주세요.");
    else
        why = QStringLiteral("서버의 인증서를 믿을 수 없습니다: tls_ca 의 인증 기관이 서명한 인증서가 아닙니다. "
                             "tls_ca 를 확인해 주세요.");
    const QString detail = cause.detail().isEmpty() ? cause.message() : cause.detail();
    return DbError(QStringLiteral("데이터베이스 서버 %1 와(과) 암호화된 연결을 맺을 수 없어 연결하지 않았습니다. "
                                  "%2\n\n자세한 내용: %3")
                       .arg(serverName(s), why, detail),
                   CR_SSL_CONNECTION_ERROR)
        .withDetail(detail);
}

} // namespace

struct DbConnection::Session {
    explicit Session(const DatabaseSettings &s) : settings(s) { }
    const DatabaseSettings &settings;
    MYSQL *mysql = nullptr;
    // The grouping rule is relaxed on this session (see relaxGrouping).
    bool groupingRelaxed = false;
    // How long the server waits for a lock (a table's or a row's) before
    // refusing a statement: well before the client would give up on it, so a
    // statement under a lock ends with nothing applied and the session
    // intact, rather than with a lost connection or an unknown outcome.
    QByteArray lockWaitSeconds;
    // MariaDB takes the bounds with each statement, in the same round trip;
    // another server takes them once per session, before its first statement.
    bool boundsEachStatement = false;
    bool lockWaitSet = false;

    ~Session() { drop(); }

    void drop()
    {
        if (mysql) {
            watchSocket(nullptr);
            mysql_close(mysql);
            mysql = nullptr;
        }
        groupingRelaxed = false;
        lockWaitSet = false;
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
        // Always TCP to host and port, so "localhost" cannot slip past TLS on a socket.
        unsigned int protocol = MYSQL_PROTOCOL_TCP;
        mysql_options(m, MYSQL_OPT_PROTOCOL, &protocol);
        applyTls(m, s);
        mysql_optionsv(m, MARIADB_OPT_IO_WAIT, &waitForServer);
        if (s.compress)
            mysql_options(m, MYSQL_OPT_COMPRESS, nullptr);

        const QByteArray host = s.host.toUtf8();
        const QByteArray user = s.user.toUtf8();
        const QByteArray password = s.password.toUtf8();
        const QByteArray schema = s.schema.toUtf8();
        std::optional<TlsLoginGuard> guard;
        if (s.tls != TlsMode::Off)
            guard.emplace(m, activeWatch);
        auto fail = [&](const DbError &error) {
            watchSocket(nullptr);
            mysql_close(m);
            if (s.tls == TlsMode::Off)
                return error;
            if (guard->tlsNotOffered())
                return tlsRefused(s, DbError(QStringLiteral("TLS is required, but the server does not support it"), 0),
                                  TlsRefusal::NotOfferedNothingSent);
            return error.code() == CR_SSL_CONNECTION_ERROR ? tlsRefused(s, error, TlsRefusal::Certificate) : error;
        };
        // Several reads may travel in one text (selectTogether). Every value is
        // a literal escaped by the library for the session, so no value can
        // end a statement or start another.
        if (!mysql_real_connect(m, host.constData(), user.constData(), password.constData(), schema.constData(),
                                unsigned(s.port), nullptr, CLIENT_MULTI_STATEMENTS))
            throw fail(errorOf(m, s, true));
        // A server that does not take part in the choice of the login method
        // never meets the guard; it must not be spoken to in clear text either.
        if (s.tls != TlsMode::Off && !mysql_get_ssl_cipher(m)) {
            watchSocket(nullptr);
            mysql_close(m);
            throw tlsRefused(
                s,
                DbError(QStringLiteral("TLS is required, but the server does not support it"), CR_SSL_CONNECTION_ERROR),
                TlsRefusal::NotOffered);
        }
        mysql = m;
        watchSocket(m);
        boundsEachStatement = QByteArray(mysql_get_server_info(m)).contains("MariaDB");
        lockWaitSeconds = QByteArray::number(qMax(1, qMin(s.readTimeout, s.deadline) / 2));
    }

    // The statement's text with the lock bounds travelling along where the
    // server allows it: lock_wait_timeout for a table's lock (LOCK TABLES,
    // a change of the table), innodb_lock_wait_timeout for a row's.
    QByteArray bounded(const QByteArray &sql)
    {
        if (boundsEachStatement)
            return "SET STATEMENT lock_wait_timeout=" + lockWaitSeconds
                   + ", innodb_lock_wait_timeout=" + lockWaitSeconds + " FOR " + sql;
        if (!lockWaitSet) {
            const QByteArray set = "SET SESSION lock_wait_timeout = " + lockWaitSeconds
                                   + ", innodb_lock_wait_timeout = " + lockWaitSeconds;
            if (mysql_real_query(mysql, set.constData(), (unsigned long)set.size()))
                throw errorOf(mysql, settings);
            lockWaitSet = true;
        }
        return sql;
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
            throw errorOf(mysql, settings);
        groupingRelaxed = true;
    }

    // Whether an idle session may have been ended by the server: its socket
    // is readable (end of stream, or a farewell packet) while nothing was
    // asked. Costs no round trip.
    bool mayBeGone() const
    {
        const my_socket fd = mysql_get_socket(mysql);
        if (fd == static_cast<my_socket>(-1))
            return true;
#ifdef _WIN32
        return pollSocket(fd, POLLRDNORM, 0) != 0;
#else
        return pollSocket(fd, short(POLLIN | POLLRDHUP), 0) != 0;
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

    // Every result of the text, one per statement, in turn. A statement
    // that fails ends the text there (the server runs no further one).
    QList<ResultSet> selectTexts(const QByteArray &sql)
    {
        if (mysql_real_query(mysql, sql.constData(), (unsigned long)sql.size()))
            throw errorOf(mysql, settings);
        QList<ResultSet> results;
        for (;;) {
            results << storeResult();
            const int next = mysql_next_result(mysql);
            if (next > 0)
                throw errorOf(mysql, settings);
            if (next < 0)
                return results;
        }
    }

    ResultSet storeResult()
    {
        ResultGuard res{mysql_store_result(mysql)};
        ResultSet out;
        if (!res.res) {
            // A failed read can leave the field count at 0: the error decides.
            if (mysql_errno(mysql) != 0 || mysql_field_count(mysql) != 0)
                throw errorOf(mysql, settings);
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
            throw errorOf(mysql, settings);
        if (MYSQL_RES *res = mysql_store_result(mysql))
            mysql_free_result(res);
        return mysql_affected_rows(mysql);
    }
};

DbConnection::DbConnection(const DatabaseSettings &settings)
    : settings_(settings), session_(std::make_unique<Session>(settings_))
{
}

DbConnection::~DbConnection() = default;

void DbConnection::connect()
{
    CommandDeadline bound(*this);
    connectWithin();
}

bool DbConnection::isConnected() const
{
    return session_->mysql != nullptr;
}

unsigned long DbConnection::threadId() const
{
    return session_->mysql ? mysql_thread_id(session_->mysql) : 0;
}

ResultSet DbConnection::select(const Statement &statement)
{
    return runAll({statement}).first();
}

QList<ResultSet> DbConnection::selectTogether(const QList<Statement> &statements)
{
    return runAll(statements);
}

QList<ResultSet> DbConnection::runAll(const QList<Statement> &statements)
{
    CommandDeadline bound(*this);
    for (int attempt = 0;; ++attempt) {
        QElapsedTimer clock;
        clock.start();
        if (!session_->mysql)
            connectWithin();
        else
            watchSocket(session_->mysql);
        try {
            QByteArray sql;
            for (const Statement &statement : statements)
                sql += (sql.isEmpty() ? QByteArray() : QByteArrayLiteral(";\n"))
                       + session_->bounded(session_->spliced(statement));
            try {
                return session_->selectTexts(sql);
            } catch (const DbError &error) {
                if (session_->groupingRelaxed || !isFullGroupByRefusal(error.code()))
                    throw;
                session_->relaxGrouping();
                return session_->selectTexts(sql);
            }
        } catch (const DbError &error) {
            if (deadlineReached()) {
                session_->drop();
                throw deadlineError(settings_, DbError::Kind::Failed);
            }
            if (error.lockWaitTimedOut())
                throw lockedElsewhere(error);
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

quint64 DbConnection::execute(const Statement &statement)
{
    CommandDeadline bound(*this);
    if (session_->mysql)
        watchSocket(session_->mysql);
    // Gone while idle: nothing was sent yet, so connect again. Only a session
    // whose socket shows a sign of it is asked, so a write costs one trip.
    if (session_->mysql && session_->mayBeGone() && mysql_ping(session_->mysql) != 0)
        session_->drop();
    for (int attempt = 0;; ++attempt) {
        if (!session_->mysql)
            connectWithin();
        bool sent = false;
        try {
            const QByteArray sql = session_->bounded(session_->spliced(statement));
            sent = true;
            return session_->executeText(sql);
        } catch (const DbError &error) {
            const DbError::Kind outcome = sent ? DbError::Kind::OutcomeUnknown : DbError::Kind::Failed;
            if (deadlineReached()) {
                session_->drop();
                throw deadlineError(settings_, outcome);
            }
            // A statement chosen as a deadlock's victim was rolled back whole:
            // running it again cannot apply it twice.
            if (error.isDeadlock() && attempt < kDeadlockRetries)
                continue;
            if (error.lockWaitTimedOut())
                throw lockedElsewhere(error);
            // Whether the server applied it is unknown: report, never resend.
            if (error.isConnectionLost()) {
                session_->drop();
                if (sent)
                    throw DbError(FailureMessages::forUser(DbError::Failure::ConnectionLost, serverName(settings_),
                                                           error.detail(), outcomeUnknownNote()),
                                  error.code(), outcome)
                        .withDetail(error.detail());
            }
            throw;
        }
    }
}

void DbConnection::connectWithin()
{
    try {
        session_->open(settings_);
    } catch (const DbError &) {
        if (deadlineReached())
            throw deadlineError(settings_, DbError::Kind::Failed);
        throw;
    }
}

const QString &DbConnection::outcomeUnknownNote()
{
    static const QString note =
        QStringLiteral("서버와의 연결이 문장을 보낸 뒤에 끊겨, 변경이 적용되었는지 알 수 없습니다.");
    return note;
}

const QString &DbConnection::lockedElsewhereMessage()
{
    static const QString message =
        QStringLiteral("다른 곳에서 사용 중입니다. 바뀐 것은 없습니다. 잠시 후 다시 해 주세요.");
    return message;
}

DbConnection::CommandDeadline::CommandDeadline(const DbConnection &connection)
{
    if (activeDeadline)
        return; // the outermost bound holds
    const qint64 ms = qint64(connection.settings().deadline) * 1000;
    timer_ = std::make_unique<QDeadlineTimer>(ms);
    activeDeadline = timer_.get();
    deadlinePassed = false;
    activeWatch = SocketWatchdog::instance().arm(SocketWatchdog::Clock::now() + std::chrono::milliseconds(ms));
}

DbConnection::CommandDeadline::~CommandDeadline()
{
    if (!timer_)
        return;
    SocketWatchdog::instance().disarm(activeWatch);
    activeWatch = 0;
    activeDeadline = nullptr;
}
