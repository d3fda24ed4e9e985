// mirelo-timeserver: the game's time service (see TimeServer.h). Prints the address it listens on, then serves
// until it is stopped by SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/timeserver/TimeServer.h"

namespace {
Mirelo::TimeServer::Server* running = nullptr;
extern "C" void OnSignal(int) {
    // httplib's stop only flags the loop and shuts the listening socket, which is safe here.
    if (running) running->Stop();
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = Mirelo::TimeServer::ParseArgs(args, error);
    if (!options) {
        const bool help = error == Mirelo::TimeServer::Usage();
        (help ? std::cout : std::cerr) << (help ? "" : "mirelo-timeserver: ") << error << (help ? "" : "\n");
        return help ? 0 : 2;
    }
    Mirelo::TimeServer::Server server(*options);
    const int port = server.Bind(error);
    if (port < 0) {
        std::cerr << "mirelo-timeserver: " << error << "\n";
        return 1;
    }
    running = &server;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::cout << "mirelo-timeserver: listening on " << options->bind << ":" << port << std::endl;
    server.Serve();
    running = nullptr;
    return 0;
}
