#pragma once

#include <QtGlobal>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

// Ends a wait on the server that the client library would not end itself.
// An encrypted connection reads without the library's wait hook, so a server
// that trickles bytes or stops answering could hold a statement far past its
// deadline. A bound armed here shuts down the socket given to it when its
// time passes: every read or write blocked on it returns at once, and the
// statement fails as lost. One thread serves every bound of the process.
class SocketWatchdog {
public:
    using Clock = std::chrono::steady_clock;

    static SocketWatchdog &instance();
    SocketWatchdog(const SocketWatchdog &) = delete;
    SocketWatchdog &operator=(const SocketWatchdog &) = delete;

    // A bound that passes at `when`; returns its ticket.
    quint64 arm(Clock::time_point when);
    // Ends the bound; its socket is no longer watched.
    void disarm(quint64 ticket);
    // The socket the bound's statement waits on now (-1: none). The watchdog
    // keeps a descriptor of its own, so the library may close its socket at
    // any time without another connection's socket being shut by mistake.
    // Given after the bound passed, the socket is shut down at once.
    void watch(quint64 ticket, qintptr socket);
    // Whether the bound passed with a socket to shut down.
    bool fired(quint64 ticket) const;

private:
    SocketWatchdog();
    struct Bound {
        Clock::time_point when;
        qintptr socket = -1; // our own descriptor of it
        bool passed = false;
        bool fired = false;
    };
    void serve();
    static void release(Bound &bound);
    static void shutDown(Bound &bound);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<quint64, Bound> bounds_;
    quint64 nextTicket_ = 1;
};
