#pragma once

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

// A proxy on loopback in front of the private server that passes what the
// client sends at once and what the server answers one byte at a time, a
// pause between bytes: a server that is alive but never done. Its threads
// end when the object goes.
class TrickleProxy {
public:
    TrickleProxy(int upstreamPort, std::chrono::milliseconds pause);
    ~TrickleProxy();
    TrickleProxy(const TrickleProxy &) = delete;
    TrickleProxy &operator=(const TrickleProxy &) = delete;

    int port() const { return port_; }

private:
    void acceptLoop();
    void relay(int client);

    int upstreamPort_;
    std::chrono::milliseconds pause_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread acceptor_;
    std::vector<std::thread> relays_;
};
