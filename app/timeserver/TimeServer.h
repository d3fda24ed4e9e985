#pragma once
/// mirelo-timeserver's core: answers GET /get_time with {"time":"yyyy-MM-dd HH:mm:ss"} in UTC. The faults a
/// client must survive (a clock ahead or behind, an error status, a malformed body, a slow reply) are options,
/// so tests and the bench run the real thing on loopback.
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Mirelo::TimeServer {

struct Options {
    std::string bind = "127.0.0.1";  ///< loopback unless asked otherwise
    int port = 0;                    ///< 0: pick a free port (it is printed)
    long long offsetSeconds = 0;     ///< the answered clock runs this far ahead (negative: behind)
    int status = 200;                ///< anything but 200 answers that status with a short text body
    bool malformed = false;          ///< answers 200 with a body that is not the time record
    int delayMs = 0;                 ///< waits this long before answering
};

/// Reads the command line; nullopt with a message in error (and usage text for --help in error too).
std::optional<Options> ParseArgs(const std::vector<std::string>& args, std::string& error);
std::string Usage();

/// "yyyy-MM-dd HH:mm:ss" of the moment in UTC.
std::string FormatUtc(std::chrono::system_clock::time_point moment);

class Server {
public:
    explicit Server(Options options);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;
    /// Binds; the port actually bound, or -1 (with a message in error) when the address cannot be bound.
    int Bind(std::string& error);
    /// Serves until Stop (blocks the calling thread).
    void Serve();
    /// Any thread: makes Serve return.
    void Stop();
    /// Requests answered so far.
    long long Answered() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace Mirelo::TimeServer
