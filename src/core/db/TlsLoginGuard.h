#pragma once

#include <QtGlobal>

struct st_mysql;
struct st_plugin_vio;

// Holds the login back until the server has offered TLS. The client library
// would otherwise, without the certificate check, send the user name, the
// schema and the password's hash in clear text to a server whose greeting
// offers no TLS, and only refuse afterwards. The guard runs after the greeting
// is read and before the client's first byte: a server that offers no TLS is
// left at once. It also hands the connection's socket to the deadline's
// watchdog before the TLS handshake starts.
//
// One guard lives for one connection attempt on the current thread.
class TlsLoginGuard {
public:
    // watchdogTicket: the bound that watches this attempt (0: none).
    TlsLoginGuard(st_mysql *mysql, quint64 watchdogTicket);
    ~TlsLoginGuard();
    TlsLoginGuard(const TlsLoginGuard &) = delete;
    TlsLoginGuard &operator=(const TlsLoginGuard &) = delete;

    // The server's greeting offered no TLS; nothing was sent to it.
    bool tlsNotOffered() const { return tlsNotOffered_; }

private:
    static int authenticate(st_plugin_vio *vio, st_mysql *mysql);
    quint64 ticket_;
    bool tlsNotOffered_ = false;
    TlsLoginGuard *outer_;
};
