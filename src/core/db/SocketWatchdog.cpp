/*
 * One detached thread sleeps until the earliest bound that has not passed, then shuts down that
 * bound's socket; arm wakes it early. arm, watch, disarm and fired all work on the shared bounds_
 * map under one mutex. A caller arms a bound, hands it the socket with watch, checks fired after
 * the statement, and disarms, which closes the kept descriptor.
 */
#include "SocketWatchdog.h"

#ifdef _WIN32
#include <winsock2.h>
#else
#include <sys/socket.h>
#include <unistd.h>
#endif

SocketWatchdog &SocketWatchdog::instance()
{
    // Never destroyed: a statement may still end on another thread while the
    // process exits, and its bound must find the watchdog there.
    static SocketWatchdog *watchdog = new SocketWatchdog;
    return *watchdog;
}

SocketWatchdog::SocketWatchdog()
{
    // The thread captures this and never ends; that holds only because the instance is never
    // destroyed.
    std::thread([this] { serve(); }).detach();
}

quint64 SocketWatchdog::arm(Clock::time_point when)
{
    std::lock_guard lock(mutex_);
    const quint64 ticket = nextTicket_++;
    bounds_[ticket].when = when;
    // Wakes serve, so a new bound earlier than the one it sleeps toward is not missed.
    changed_.notify_all();
    return ticket;
}

void SocketWatchdog::disarm(quint64 ticket)
{
    std::lock_guard lock(mutex_);
    auto it = bounds_.find(ticket);
    if (it == bounds_.end())
        return;
    release(it->second);
    bounds_.erase(it);
}

void SocketWatchdog::watch(quint64 ticket, qintptr socket)
{
    std::lock_guard lock(mutex_);
    auto it = bounds_.find(ticket);
    if (it == bounds_.end())
        return;
    Bound &bound = it->second;
    // Any earlier descriptor of this bound is closed first, so watching a new socket after a
    // reconnect does not leave the old one open.
    release(bound);
    if (socket < 0)
        return;
#ifdef _WIN32
    bound.socket = socket; // no cheap duplicate of a socket here
#else
    // dup gives a descriptor that stays valid even when the library closes its own and the number
    // is reused.
    bound.socket = ::dup(int(socket));
#endif
    // The time passed while no socket was watched, and serve skips passed bounds, so the socket is
    // shut here.
    if (bound.passed)
        shutDown(bound);
}

bool SocketWatchdog::fired(quint64 ticket) const
{
    std::lock_guard lock(mutex_);
    auto it = bounds_.find(ticket);
    return it != bounds_.end() && it->second.fired;
}

void SocketWatchdog::serve()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        const Clock::time_point now = Clock::now();
        Clock::time_point next = Clock::time_point::max();
        // Passed bounds are skipped, so this loop shuts each bound down at most once.
        for (auto &[ticket, bound] : bounds_) {
            if (bound.passed)
                continue;
            if (bound.when <= now) {
                bound.passed = true;
                shutDown(bound);
            } else if (bound.when < next) {
                next = bound.when;
            }
        }
        // Any wake simply rescans the map. With no pending bound the thread sleeps until arm
        // notifies.
        if (next == Clock::time_point::max())
            changed_.wait(lock);
        else
            changed_.wait_until(lock, next);
    }
}

void SocketWatchdog::release(Bound &bound)
{
#ifndef _WIN32
    if (bound.socket >= 0)
        ::close(int(bound.socket));
#endif
    bound.socket = -1;
}

void SocketWatchdog::shutDown(Bound &bound)
{
    if (bound.socket < 0)
        return;
#ifdef _WIN32
    ::shutdown(SOCKET(bound.socket), SD_BOTH);
#else
    ::shutdown(int(bound.socket), SHUT_RDWR);
#endif
    // fired is set only when a socket was actually shut, so a bound that passed without a socket
    // reads as not fired.
    bound.fired = true;
}
