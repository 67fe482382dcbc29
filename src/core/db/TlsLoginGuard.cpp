#include "TlsLoginGuard.h"

#include "SocketWatchdog.h"

#ifdef _WIN32
// The connector's plugin header names Windows handle types it does not include.
#include <winsock2.h>
#include <windows.h>
#endif
#include <errmsg.h>
#include <mysql.h>
#include <mysql/plugin_auth.h>

#include <mutex>

namespace {

// An authentication method as the client library takes it (the library's own
// declaration of it comes with a header that its package leaves out).
constexpr int kAuthenticationPlugin = 2;
constexpr unsigned kAuthenticationInterface = 0x0100;
struct AuthenticationPlugin {
    MYSQL_CLIENT_PLUGIN_HEADER
    int (*authenticateUser)(MYSQL_PLUGIN_VIO *vio, MYSQL *mysql);
};

// The guard of the attempt under way on this thread.
thread_local TlsLoginGuard *current = nullptr;

constexpr char kName[] = "faxorders_tls_login_guard";

} // namespace

// The library asks the configured first authentication method for the
// client's first packet, which carries the login; this one looks at the
// greeting first. The name it declares is unknown to the server, which then
// names its own method (one more round trip), and the library goes on with it.
int TlsLoginGuard::authenticate(st_plugin_vio *vio, MYSQL *mysql)
{
    TlsLoginGuard *guard = current;
    if (guard && guard->ticket_) {
        MYSQL_PLUGIN_VIO_INFO info{};
        vio->info(vio, &info);
        if (info.protocol == MYSQL_PLUGIN_VIO_INFO::MYSQL_VIO_TCP)
            SocketWatchdog::instance().watch(guard->ticket_, info.socket);
    }
    unsigned long capabilities = 0;
    mariadb_get_infov(mysql, MARIADB_CONNECTION_SERVER_CAPABILITIES, &capabilities);
    if (!(capabilities & CLIENT_SSL)) {
        if (guard)
            guard->tlsNotOffered_ = true;
        return CR_SERVER_HANDSHAKE_ERR; // a code whose text takes no argument
    }
    auto *native = reinterpret_cast<AuthenticationPlugin *>(
        mysql_client_find_plugin(mysql, "mysql_native_password", kAuthenticationPlugin));
    return native ? native->authenticateUser(vio, mysql) : CR_ERROR;
}

TlsLoginGuard::TlsLoginGuard(MYSQL *mysql, quint64 watchdogTicket) : ticket_(watchdogTicket), outer_(current)
{
    static AuthenticationPlugin plugin = {
        kAuthenticationPlugin,
        kAuthenticationInterface,
        kName,
        "faxorders",
        "Refuses a server that offers no TLS before the login is sent",
        {1, 0, 0},
        "GPL",
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        &TlsLoginGuard::authenticate,
    };
    static std::once_flag registered;
    std::call_once(registered, [mysql] {
        mysql_client_register_plugin(mysql, reinterpret_cast<st_mysql_client_plugin *>(&plugin));
    });
    mysql_options(mysql, MYSQL_DEFAULT_AUTH, kName);
    current = this;
}

TlsLoginGuard::~TlsLoginGuard()
{
    current = outer_;
}
