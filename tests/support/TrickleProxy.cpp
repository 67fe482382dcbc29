/*
 * A loopback TCP proxy that slows down a server's answers. The constructor binds a listener on a
 * port the kernel chooses and starts an acceptor thread. That thread polls in 50 ms steps and
 * starts one relay thread per client. Each relay forwards client bytes at once and records them
 * under sentMutex_, and it buffers the server's bytes, releasing the first fastBytes_ of each
 * connection at once and then one byte per pause. Setting stop_ ends every loop within about 50
 * ms, so the destructor can join the acceptor first and then the relays it started.
 */
#include "TrickleProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

sockaddr_in loopback(int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

} // namespace

TrickleProxy::TrickleProxy(int upstreamPort, std::chrono::milliseconds pause, std::size_t fastBytes)
    : upstreamPort_(upstreamPort), pause_(pause), fastBytes_(fastBytes)
{
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the kernel pick a free port; getsockname reads the chosen one back into a.
    sockaddr_in a = loopback(0);
    socklen_t length = sizeof a;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0
        || ::listen(listener_, 8) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr *>(&a), &length) != 0)
        throw std::runtime_error("proxy: cannot listen on loopback");
    port_ = ntohs(a.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

TrickleProxy::~TrickleProxy()
{
    stop_ = true;
    acceptor_.join();
    for (std::thread &t : relays_)
        t.join();
    ::close(listener_);
}

std::string TrickleProxy::sentByClients() const
{
    std::lock_guard lock(sentMutex_);
    return sent_;
}

void TrickleProxy::acceptLoop()
{
    while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client >= 0)
            relays_.emplace_back([this, client] { relay(client); });
    }
}

void TrickleProxy::relay(int client)
{
    const int server = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = loopback(upstreamPort_);
    if (server < 0 || ::connect(server, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
        ::close(client);
        if (server >= 0)
            ::close(server);
        return;
    }
    std::string pending; // from the server, still to pass on
    // The fast budget belongs to each connection, so every client gets its own login-sized head
    // start.
    std::size_t fast = fastBytes_;
    bool serverDone = false;
    auto next = std::chrono::steady_clock::now();
    char buffer[4096];
    // The relay ends only after the server has closed and every buffered byte has gone to the
    // client.
    while (!stop_ && !(serverDone && pending.empty())) {
        // Never asleep for long, so the proxy ends soon when asked to.
        int wait = 50;
        if (!pending.empty()) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(next - std::chrono::steady_clock::now());
            // Until the next byte is due, the wait is clamped between 0 and 50 ms: with 120 ms
            // left it is 50, and once overdue it is 0.
            wait = int(std::max<long long>(0, std::min<long long>(left.count(), 50)));
        }
        // Once the server has closed, reads from it are no longer requested.
        pollfd fds[2] = {{client, POLLIN, 0}, {server, short(serverDone ? 0 : POLLIN), 0}};
        ::poll(fds, 2, wait);
        // Hang-ups and errors count as readable, so recv reports the close and the relay stops.
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            // MSG_NOSIGNAL makes a closed peer produce an error return instead of SIGPIPE.
            if (n <= 0 || ::send(server, buffer, size_t(n), MSG_NOSIGNAL) != n)
                break;
            std::lock_guard lock(sentMutex_);
            sent_.append(buffer, size_t(n));
        }
        if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::recv(server, buffer, sizeof buffer, 0);
            if (n <= 0)
                serverDone = true;
            else
                pending.append(buffer, size_t(n));
        }
        // With fastBytes 100 and a 150-byte answer, 100 bytes go at once and the other 50 follow
        // one per pause. The budget runs across pieces until it is spent, and next is set so the
        // trickle starts one pause later.
        if (fast > 0 && !pending.empty()) {
            const std::size_t n = std::min(fast, pending.size());
            if (::send(client, pending.data(), n, MSG_NOSIGNAL) != ssize_t(n))
                break;
            pending.erase(0, n);
            fast -= n;
            passed_ += n;
            next = std::chrono::steady_clock::now() + pause_;
        } else if (!pending.empty() && std::chrono::steady_clock::now() >= next) {
            if (::send(client, pending.data(), 1, MSG_NOSIGNAL) != 1)
                break;
            pending.erase(0, 1);
            ++passed_;
            next = std::chrono::steady_clock::now() + pause_;
        }
    }
    ::close(client);
    ::close(server);
}
