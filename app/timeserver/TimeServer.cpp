/*
 * A small HTTP server that answers /get_time with the UTC clock, or with a chosen error status,
 * broken body, delay or clock offset. ParseArgs turns the command line into Options, which the
 * Server constructor stores and its request handler reads. Call Bind before Serve, since Serve
 * listens on the socket Bind opened; Stop makes Serve return. Handlers run on the library's worker
 * threads and share only the unchanging options and an atomic counter.
 */
#include "app/timeserver/TimeServer.h"

#include <httplib.h>

#include <charconv>
#include <ctime>
#include <thread>

namespace Mirelo::TimeServer {

namespace {

// Accepts the text only if the number uses all of it: "-5" passes, while "12x", "+5", " 5" and a
// value too large for long long fail.
bool ParseInt(const std::string& text, long long& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::string Usage() {
    return "usage: mirelo-timeserver [options]\n"
           "  --bind ADDR      address to listen on (default 127.0.0.1)\n"
           "  --port N         port (default 0: pick a free one; the port is printed)\n"
           "  --offset S       answer a clock S seconds ahead (negative: behind)\n"
           "  --status CODE    answer every request with this HTTP status\n"
           "  --malformed      answer 200 with a body that is not a time record\n"
           "  --delay-ms MS    wait MS milliseconds before each answer\n"
           "GET /get_time answers {\"time\":\"yyyy-MM-dd HH:mm:ss\"} in UTC.\n";
}

// Returns nullopt with a text in error both for a bad argument and for --help, where that text is
// the usage. A repeated option overrides its earlier value.
std::optional<Options> ParseArgs(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Reads the argument after the option and moves i onto it, so the loop doesn't take it for
        // an option: for "--port 8080" at index 0, i becomes 1 and the loop goes on at 2. The
        // range check happens in long long, which makes the later casts to int lossless.
        auto value = [&](long long low, long long high, long long& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            const std::string& text = args[++i];
            if (!ParseInt(text, out) || out < low || out > high) {
                error = arg + " needs a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                        ", not \"" + text + "\"";
                return false;
            }
            return true;
        };
        long long n = 0;
        if (arg == "--help" || arg == "-h") {
            error = Usage();
            return std::nullopt;
        } else if (arg == "--bind") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = "--bind needs an address";
                return std::nullopt;
            }
            options.bind = args[++i];
        } else if (arg == "--port") {
            if (!value(0, 65535, n)) return std::nullopt;
            options.port = static_cast<int>(n);
        } else if (arg == "--offset") {
            // A century either way is plenty for a test and keeps the sum far from overflowing.
            if (!value(-3'155'760'000LL, 3'155'760'000LL, n)) return std::nullopt;
            options.offsetSeconds = n;
        } else if (arg == "--status") {
            if (!value(100, 599, n)) return std::nullopt;
            options.status = static_cast<int>(n);
        } else if (arg == "--malformed") {
            options.malformed = true;
        } else if (arg == "--delay-ms") {
            if (!value(0, 600'000, n)) return std::nullopt;
            options.delayMs = static_cast<int>(n);
        } else {
            error = "unknown option \"" + arg + "\" (see mirelo-timeserver --help)";
            return std::nullopt;
        }
    }
    return options;
}

// Gives 19 characters, such as "1970-01-01 00:00:00" for the epoch. gmtime_r fills the local tm
// instead of a shared one, so handlers on several threads can format at once.
std::string FormatUtc(std::chrono::system_clock::time_point moment) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

// The options are set before any request can arrive and stay unchanged, so handlers read them
// without a lock; the counter changes while serving and is therefore atomic.
struct Server::Impl {
    Options options;
    httplib::Server http;
    std::atomic<long long> answered{0};
};

Server::Server(Options options) : impl(std::make_unique<Impl>()) {
    impl->options = std::move(options);
    // The handler captures this pointer to the heap-held Impl, which must outlive every request.
    Impl* state = impl.get();
    // A time request has no body; anything bigger is not one of ours.
    impl->http.set_payload_max_length(1024);
    // One small reply per request: waiting to batch it (Nagle) only adds delay.
    impl->http.set_tcp_nodelay(true);
    impl->http.Get("/get_time", [state](const httplib::Request&, httplib::Response& res) {
        const Options& o = state->options;
        // The sleep holds up the worker thread of this request and comes before the clock is read,
        // so the time sent is that of the answer, not of the arrival.
        if (o.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(o.delayMs));
        // A status other than 200 wins over malformed: with 503 and malformed both set, the reply
        // is the 503 text.
        if (o.status != 200) {
            res.status = o.status;
            res.set_content("time service error", "text/plain");
        } else if (o.malformed) {
            res.set_content("{\"time\":", "application/json");
        } else {
            const auto now = std::chrono::system_clock::now() + std::chrono::seconds(o.offsetSeconds);
            res.set_content("{\"time\":\"" + FormatUtc(now) + "\"}", "application/json");
        }
        // Counts /get_time requests of every outcome, once the reply is filled in but before the
        // library sends it.
        state->answered.fetch_add(1, std::memory_order_relaxed);
    });
}

// A thread still inside Serve must have returned before the Impl is freed, so its owner stops the
// server and joins that thread first.
Server::~Server() { Stop(); }

// Returns the port actually bound, which for port 0 is the one the system picked, or a negative
// number with error set.
int Server::Bind(std::string& error) {
    const Options& o = impl->options;
    const int port = o.port == 0 ? impl->http.bind_to_any_port(o.bind) : (impl->http.bind_to_port(o.bind, o.port) ? o.port : -1);
    if (port < 0) error = "cannot listen on " + o.bind + ":" + std::to_string(o.port);
    return port;
}

// Blocks the calling thread until Stop is called from another one.
void Server::Serve() { impl->http.listen_after_bind(); }

void Server::Stop() { impl->http.stop(); }

long long Server::Answered() const { return impl->answered.load(std::memory_order_relaxed); }

}  // namespace Mirelo::TimeServer
