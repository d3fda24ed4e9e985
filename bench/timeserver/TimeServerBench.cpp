// mirelo-timeserver under a bounded load: a fixed number of loopback clients, each on its own kept-alive
// connection, ask for the time as fast as they can for a fixed number of requests. Prints requests per second
// and errors (the goal is 10,000 per second with none failing). Never fails: it is a measurement.
//
//   bench_timeserver [clients=16] [requests per client=2000]
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "app/timeserver/TimeServer.h"

int main(int argc, char** argv) {
    const int clients = argc > 1 ? std::max(1, std::atoi(argv[1])) : 16;
    const int perClient = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2000;

    Mirelo::TimeServer::Server server(Mirelo::TimeServer::Options{});
    std::string error;
    const int port = server.Bind(error);
    if (port < 0) {
        std::printf("timeserver bench: %s\n", error.c_str());
        return 0;
    }
    std::thread serving([&] { server.Serve(); });

    std::atomic<long long> ok{0}, failed{0}, malformed{0};
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            client.set_connection_timeout(std::chrono::seconds(2));
            client.set_read_timeout(std::chrono::seconds(2));
            for (int i = 0; i < perClient; ++i) {
                auto res = client.Get("/get_time");
                if (!res || res->status != 200) ++failed;
                else if (res->body.size() != 30 || res->body.rfind("{\"time\":\"", 0) != 0) ++malformed;
                else ++ok;
            }
        });
    for (auto& t : threads) t.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    server.Stop();
    serving.join();

    const long long total = ok + failed + malformed;
    std::printf("timeserver bench: %d clients x %d requests on loopback: %lld answered in %.3f s, %.0f requests/s, "
                "%lld failed, %lld malformed\n",
                clients, perClient, total, seconds, static_cast<double>(total) / seconds, failed.load(),
                malformed.load());
    return 0;
}
