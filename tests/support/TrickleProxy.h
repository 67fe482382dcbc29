#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A proxy on loopback in front of a private server that passes what the
// client sends at once and what the server answers one byte at a time, a
// pause between bytes: a server that is alive but never done. The first
// `fastBytes` of each answer stream pass at once (a login that completes
// before the trickle starts); a long pause is a server that stops answering.
// It records what clients send. Its threads end when the object goes.
class TrickleProxy {
public:
    TrickleProxy(int upstreamPort, std::chrono::milliseconds pause, std::size_t fastBytes = 0);
    ~TrickleProxy();
    TrickleProxy(const TrickleProxy &) = delete;
    TrickleProxy &operator=(const TrickleProxy &) = delete;

    int port() const { return port_; }
    // Every byte clients sent through the proxy so far, in order.
    std::string sentByClients() const;
    // How many bytes of the server's answers reached clients so far.
    std::size_t passedToClients() const { return passed_; }

private:
    void acceptLoop();
    void relay(int client);

    int upstreamPort_;
    std::chrono::milliseconds pause_;
    std::size_t fastBytes_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<std::size_t> passed_{0};
    mutable std::mutex sentMutex_;
    std::string sent_;
    std::thread acceptor_;
    std::vector<std::thread> relays_;
};
