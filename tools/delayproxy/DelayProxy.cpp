/*
 * Sits on the loopback interface and forwards each TCP connection it accepts to a target host,
 * adding a fixed delay in each direction and an optional byte-rate limit. The constructor binds
 * and listens, then starts an accept thread that polls in short ticks and starts a serve thread
 * for each client. Each serve waits out a simulated handshake, connects to the target, and runs a
 * poll loop over two Direction queues, stamping every chunk it reads with the time it may leave
 * and sending it once due. Connection, round-trip and byte counters are shared by all threads; the
 * per-connection trip map sits behind countsMutex_, and destruction sets stop_ and joins every
 * thread.
 */
#include "DelayProxy.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <deque>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kTickMs = 50; // the longest a loop sleeps before it looks at the stop flag

// Non-blocking so that recv and send return EAGAIN instead of stalling the poll loop; TCP_NODELAY
// so small chunks leave when they are due rather than being held back by Nagle's algorithm.
void setNonBlocking(int fd)
{
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

// Tries each resolved address, IPv4 or IPv6, until one connects, and returns -1 if the name does
// not resolve or no address accepts; this connect blocks, since the socket is made non-blocking
// only afterwards.
int connectTo(const std::string &host, int port)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return -1;
    int fd = -1;
    for (addrinfo *a = found; a && fd < 0; a = a->ai_next) {
        fd = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd >= 0 && connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    return fd;
}

// Bytes from a single recv that may not be sent before `due`; `sent` lets a partial send resume
// where it stopped.
struct Chunk {
    Clock::time_point due;
    std::string bytes;
    size_t sent = 0;
};

// One direction of a connection: what was read from `from` and waits to be
// written to `to`.
struct Direction {
    int from;
    int to;
    std::deque<Chunk> queue;
    // When this direction's previous chunk finishes its simulated time on the wire; the next chunk
    // cannot start before then.
    Clock::time_point lastDeparture{};
    bool eof = false;
    // Makes sure the half-close reaches the other side only once.
    bool shutDown = false;
};

} // namespace

DelayProxy::DelayProxy(const std::string &targetHost, int targetPort, int listenPort)
    : targetHost_(targetHost), targetPort_(targetPort)
{
    listenFd_ = socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0)
        throw std::runtime_error("delay proxy: no socket");
    int one = 1;
    // Lets a fixed port be bound again while an earlier socket on it is still in TIME_WAIT.
    setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(uint16_t(listenPort));
    if (bind(listenFd_, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 || listen(listenFd_, 64) != 0) {
        close(listenFd_);
        throw std::runtime_error("delay proxy: cannot listen on port " + std::to_string(listenPort));
    }
    // Reads back the port actually bound, which differs from listenPort when listenPort is 0.
    socklen_t len = sizeof addr;
    getsockname(listenFd_, reinterpret_cast<sockaddr *>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

// stop_ makes both loops exit within one tick; the accept thread is joined first, so no thread is
// added while the list is walked.
DelayProxy::~DelayProxy()
{
    stop_ = true;
    acceptThread_.join();
    close(listenFd_);
    std::lock_guard lock(threadsMutex_);
    for (std::thread &t : connectionThreads_)
        t.join();
}

// After resetCounts the next accepted connection is ordinal 1; an ordinal with no recorded trip
// gives 0.
long DelayProxy::roundTripsOfConnection(long ordinal) const
{
    std::lock_guard lock(countsMutex_);
    auto it = tripsByConnection_.find(ordinal);
    return it == tripsByConnection_.end() ? 0 : it->second;
}

void DelayProxy::resetCounts()
{
    std::lock_guard lock(countsMutex_);
    tripsByConnection_.clear();
    roundTrips_ = 0;
    connections_ = 0;
    bytesToServer_ = 0;
    bytesToClient_ = 0;
}

void DelayProxy::acceptLoop()
{
    while (!stop_) {
        pollfd p{listenFd_, POLLIN, 0};
        // The short timeout is what lets the loop notice stop_; a timeout or a poll error simply
        // loops again.
        if (poll(&p, 1, kTickMs) <= 0)
            continue;
        const int client = accept(listenFd_, nullptr, nullptr);
        if (client < 0)
            continue;
        std::lock_guard lock(threadsMutex_);
        connectionThreads_.emplace_back([this, client] { serve(client); });
    }
}

void DelayProxy::serve(int clientFd)
{
    // The Closed guard decrements openConnections_ on every return, the early one included.
    const long ordinal = ++connections_;
    ++openConnections_;
    struct Closed {
        std::atomic<long> &open;
        ~Closed() { --open; }
    } closed{openConnections_};
    // The TCP handshake of a real link costs one round trip before anything flows.
    const auto connectAt = Clock::now() + std::chrono::milliseconds(2 * delayMs_);
    // Sleeps at most one tick at a time so that a stop cuts the wait short; with delayMs_ = 100
    // the client waits 200 ms before the target is dialled.
    while (!stop_ && Clock::now() < connectAt)
        std::this_thread::sleep_for(
            std::min<Clock::duration>(connectAt - Clock::now(), std::chrono::milliseconds(kTickMs)));
    // On stop or a failed connect, the client is simply closed and sees its connection end.
    const int serverFd = stop_ ? -1 : connectTo(targetHost_, targetPort_);
    if (serverFd < 0) {
        close(clientFd);
        return;
    }
    setNonBlocking(clientFd);
    setNonBlocking(serverFd);

    Direction up{clientFd, serverFd};
    Direction down{serverFd, clientFd};
    // A round trip is counted each time the client sends after the server has spoken, or for the
    // first time.
    bool clientSpokeLast = false;
    bool failed = false;
    std::string buffer(65536, '\0');

    while (!stop_ && !failed) {
        const auto now = Clock::now();
        if (up.eof && down.eof && up.queue.empty() && down.queue.empty())
            break;
        pollfd fds[2] = {{clientFd, 0, 0}, {serverFd, 0, 0}};
        auto wakeAt = now + std::chrono::milliseconds(kTickMs);
        // Reads are requested while a side is open; a write is requested only when its head chunk
        // is due, and otherwise the poll timeout is shortened to wake at that due time.
        for (Direction *d : {&up, &down}) {
            pollfd &readSide = d->from == clientFd ? fds[0] : fds[1];
            pollfd &writeSide = d->to == clientFd ? fds[0] : fds[1];
            if (!d->eof)
                readSide.events |= POLLIN;
            if (!d->queue.empty()) {
                if (d->queue.front().due <= now)
                    writeSide.events |= POLLOUT;
                else
                    wakeAt = std::min(wakeAt, d->queue.front().due);
            }
        }
        const auto waitMs = std::chrono::duration_cast<std::chrono::milliseconds>(wakeAt - now).count();
        if (poll(fds, 2, int(std::max<long long>(0, waitMs))) < 0 && errno != EINTR)
            break;

        for (Direction *d : {&up, &down}) {
            const pollfd &readSide = d->from == clientFd ? fds[0] : fds[1];
            // POLLHUP and POLLERR also lead to a recv, which then returns 0 or an error, so the
            // end of the connection is noticed.
            if (!d->eof && (readSide.revents & (POLLIN | POLLHUP | POLLERR))) {
                const ssize_t n = recv(d->from, buffer.data(), buffer.size(), 0);
                if (n == 0) {
                    d->eof = true;
                } else if (n < 0) {
                    if (errno != EAGAIN && errno != EINTR)
                        failed = true;
                } else {
                    const auto at = Clock::now();
                    if (d == &up) {
                        if (!clientSpokeLast) {
                            ++roundTrips_;
                            std::lock_guard lock(countsMutex_);
                            ++tripsByConnection_[ordinal];
                        }
                        clientSpokeLast = true;
                        bytesToServer_ += n;
                    } else {
                        clientSpokeLast = false;
                        bytesToClient_ += n;
                    }
                    // rate_ is read once per chunk. With rate 10000 bytes/s, 5000 bytes occupy the
                    // wire for 500000 µs, so two such chunks read together leave 0.5 s apart, each
                    // followed by delayMs_.
                    const long rate = rate_;
                    const auto start = std::max(at, d->lastDeparture);
                    const auto onWire =
                        rate > 0 ? std::chrono::microseconds(n * 1000000LL / rate) : std::chrono::microseconds(0);
                    d->lastDeparture = start + onWire;
                    d->queue.push_back({d->lastDeparture + std::chrono::milliseconds(delayMs_),
                                        std::string(buffer.data(), size_t(n))});
                }
            }
            // Write what is due; a full socket keeps the rest for the next turn.
            while (!failed && !d->queue.empty() && d->queue.front().due <= Clock::now()) {
                Chunk &c = d->queue.front();
                // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE.
                const ssize_t n = send(d->to, c.bytes.data() + c.sent, c.bytes.size() - c.sent, MSG_NOSIGNAL);
                if (n < 0) {
                    if (errno != EAGAIN && errno != EINTR)
                        failed = true;
                    break;
                }
                c.sent += size_t(n);
                if (c.sent < c.bytes.size())
                    break;
                d->queue.pop_front();
            }
            // Once a side has ended and its queue is empty, the end is passed on as a half-close,
            // and the opposite direction keeps flowing.
            if (d->eof && d->queue.empty() && !d->shutDown) {
                shutdown(d->to, SHUT_WR);
                d->shutDown = true;
            }
        }
    }
    // Reached on every exit of the loop, whether by stop, failure, or both sides ending.
    close(clientFd);
    close(serverFd);
}
