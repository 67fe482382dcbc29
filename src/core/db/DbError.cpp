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
    case ER_SERVER_SHUTDOWN:
        return true;
    default:
        return false;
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
