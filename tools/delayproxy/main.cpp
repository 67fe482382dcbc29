// faxorders-delay-proxy: forwards a loopback port to a server with a set
// delay each way and reports the round trips it saw.
//   faxorders-delay-proxy --listen PORT --to HOST:PORT [--delay-ms ONE_WAY]
//                         [--rate-kbit KBIT_PER_S]
// Runs until SIGINT or SIGTERM; SIGUSR1 prints the counts so far. Counts are
// printed as "round_trips N connections N bytes_to_server N bytes_to_client N".
#include "DelayProxy.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

volatile std::sig_atomic_t stopRequested = 0;
volatile std::sig_atomic_t reportRequested = 0;

void report(const DelayProxy &proxy)
{
    std::printf("round_trips %ld connections %ld bytes_to_server %lld bytes_to_client %lld\n", proxy.roundTrips(),
                proxy.connections(), proxy.bytesToServer(), proxy.bytesToClient());
    std::fflush(stdout);
}

int usage()
{
    std::fprintf(stderr, "usage: faxorders-delay-proxy --listen PORT --to HOST:PORT [--delay-ms N] [--rate-kbit N]\n");
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    int listenPort = -1, delayMs = 0;
    long rateKbit = 0;
    std::string host;
    int targetPort = -1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const std::string value = argv[i + 1];
        if (option == "--listen") {
            listenPort = std::atoi(value.c_str());
        } else if (option == "--to") {
            const auto colon = value.rfind(':');
            if (colon == std::string::npos)
                return usage();
            host = value.substr(0, colon);
            targetPort = std::atoi(value.c_str() + colon + 1);
        } else if (option == "--delay-ms") {
            delayMs = std::atoi(value.c_str());
        } else if (option == "--rate-kbit") {
            rateKbit = std::atol(value.c_str());
        } else {
            return usage();
        }
    }
    if (listenPort < 0 || targetPort <= 0 || host.empty() || (argc - 1) % 2 != 0)
        return usage();

    std::signal(SIGINT, [](int) { stopRequested = 1; });
    std::signal(SIGTERM, [](int) { stopRequested = 1; });
    std::signal(SIGUSR1, [](int) { reportRequested = 1; });
    try {
        DelayProxy proxy(host, targetPort, listenPort);
        proxy.setOneWayDelayMs(delayMs);
        proxy.setRateBytesPerSecond(rateKbit * 1000 / 8);
        std::fprintf(stderr, "listening on 127.0.0.1:%d, %d ms each way\n", proxy.port(), delayMs);
        while (!stopRequested) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (reportRequested) {
                reportRequested = 0;
                report(proxy);
            }
        }
        report(proxy);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
