#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A TCP forwarder on loopback that holds every chunk for a set time in each
// direction (and, optionally, paces it to a set rate), so that a client on
// this machine behaves as if its server were far away. It also counts the
// round trips it sees: a round trip is a burst of data from the client that
// follows data from the server (or opens the connection), that is, every
// time the client speaks again after the server has answered.
class DelayProxy {
public:
    // Listens on 127.0.0.1:listenPort (0: any free port) and forwards to target.
    DelayProxy(const std::string &targetHost, int targetPort, int listenPort = 0);
    ~DelayProxy();
    DelayProxy(const DelayProxy &) = delete;
    DelayProxy &operator=(const DelayProxy &) = delete;

    int port() const { return port_; }

    // Delay of each direction in milliseconds (a round trip costs twice this).
    // Applies to data read from now on, and to the set-up of new connections.
    void setOneWayDelayMs(int ms) { delayMs_ = ms; }
    int oneWayDelayMs() const { return delayMs_; }
    // Bytes per second in each direction; 0 is unlimited.
    void setRateBytesPerSecond(long rate) { rate_ = rate; }

    long roundTrips() const { return roundTrips_; }
    // The round trips of one connection, counted from 1 in the order they
    // were accepted since the counts were last reset.
    long roundTripsOfConnection(long ordinal) const;
    long connections() const { return connections_; }
    // Connections still open; once a client has gone, everything it sent is counted.
    long openConnections() const { return openConnections_; }
    long long bytesToServer() const { return bytesToServer_; }
    long long bytesToClient() const { return bytesToClient_; }
    void resetCounts();

private:
    void acceptLoop();
    void serve(int clientFd);

    std::string targetHost_;
    int targetPort_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<int> delayMs_{0};
    std::atomic<long> rate_{0};
    std::atomic<bool> stop_{false};
    std::atomic<long> roundTrips_{0};
    std::atomic<long> connections_{0};
    std::atomic<long> openConnections_{0};
    std::atomic<long long> bytesToServer_{0};
    std::atomic<long long> bytesToClient_{0};
    mutable std::mutex countsMutex_;
    std::map<long, long> tripsByConnection_;
    std::mutex threadsMutex_;
    std::vector<std::thread> connectionThreads_;
    std::thread acceptThread_;
};
