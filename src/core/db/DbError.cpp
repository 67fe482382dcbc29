/*
 * Sorts a database error by its numeric code, taken from the client library's and the server's
 * error tables, into the questions callers ask: lost session, duplicate key, deadlock, lock wait.
 * It also picks the Failure that chooses the user's message. The flags set by markTimedOut and
 * markWhileConnecting count only in failure().
 */
#include "DbError.h"

#include <errmsg.h>
#include <mysqld_error.h>

bool DbError::isConnectionLost() const
{
    switch (code_) {
    case CR_SERVER_GONE_ERROR:
    case CR_SERVER_LOST:
    case CR_CONNECTION_ERROR:
    case CR_CONN_HOST_ERROR:
    case CR_SERVER_LOST_EXTENDED:
    case ER_CONNECTION_KILLED:
    case ER_SERVER_SHUTDOWN: return true;
    default: return false;
    }
}

bool DbError::isDuplicateKey() const
{
    return code_ == ER_DUP_ENTRY;
}

bool DbError::isDeadlock() const
{
    return code_ == ER_LOCK_DEADLOCK;
}

bool DbError::lockWaitTimedOut() const
{
    return code_ == ER_LOCK_WAIT_TIMEOUT;
}

DbError::Failure DbError::failure() const
{
    // A passed deadline outranks the code. A bound that shuts the socket makes the statement fail
    // as lost (see SocketWatchdog), so without this check it would read as ConnectionLost.
    if (timedOut_)
        return Failure::TimedOut;
    switch (code_) {
    case CR_CONNECTION_ERROR:
    case CR_CONN_HOST_ERROR:
    case CR_UNKNOWN_HOST: return Failure::CannotConnect;
    case CR_SSL_CONNECTION_ERROR: return Failure::TlsRefused;
    case ER_ACCESS_DENIED_ERROR:
    case ER_DBACCESS_DENIED_ERROR:
    case ER_TABLEACCESS_DENIED_ERROR:
    case ER_COLUMNACCESS_DENIED_ERROR:
    case ER_SPECIFIC_ACCESS_DENIED_ERROR: return Failure::AccessDenied;
    case ER_BAD_DB_ERROR: return Failure::UnknownDatabase;
    case ER_DISK_FULL:
    case ER_RECORD_FILE_FULL: return Failure::DiskFull;
    default:
        // CR_CONNECTION_ERROR and CR_CONN_HOST_ERROR were taken above, so only the other lost
        // codes reach here; met during the login, they still count as CannotConnect.
        if (isConnectionLost())
            return whileConnecting_ ? Failure::CannotConnect : Failure::ConnectionLost;
        return Failure::Other;
    }
}
