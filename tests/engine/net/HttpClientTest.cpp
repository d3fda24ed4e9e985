/*
 * Runs HttpClient against a real server on the loopback interface and checks the status, body,
 * error kind and message it hands back. The fixture starts a fresh server on a background thread
 * for each of its tests, and the routes give good, failing, oversized, cut-off and very late
 * replies. Tests turn a route into an address with Url and pass it to Get or GetJson, which report
 * failures as values in the response. A flag shared with the late route lets the server's
 * destructor wake a waiting handler before it joins the thread. Refused connections and malformed
 * addresses are tested without that server.
 */
#include <gtest/gtest.h>

#include <vector>

#include <ostream>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/net/HttpClient.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

/// A small HTTP server on 127.0.0.1 at a free port, alive for one test.
class LoopbackServer {
public:
    // The routes are registered before the listening thread starts, so no request can arrive
    // before its handler exists. Binding happens on the constructing thread, which makes the port
    // known before anyone calls Url.
    LoopbackServer() {
        server.Get("/get_time", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"time":"2024-05-01 08:30:00"})", "application/json");
        });
        server.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.get_param_value("q"), "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such thing", "text/plain");
        });
        server.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 503;
            res.set_content("down for repairs", "text/plain");
        });
        server.Get("/notjson", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"time": "2024-05-01)", "application/json");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(100000, 'x'), "text/plain");
        });
        // Promises 1000 bytes, sends 10 and hangs up.
        server.Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
            // The provider is called again until the promised length is reached. The first call,
            // at offset 0, writes 10 bytes; the next one sees offset 10 and returns false, which
            // makes the server drop the connection 990 bytes short.
            res.set_content_provider(1000, "application/json", [](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset > 0) return false;
                sink.write("{\"time\":\"2", 10);
                return true;
            });
        });
        // Answers only when the test ends (or after 5 s at most), far beyond the client's time-out.
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex);
            // Waiting gives up the mutex, so the destructor can take it and set the flag. The
            // predicate covers spurious wake-ups and a flag that was set before the wait began.
            released.wait_for(lock, 5s, [this] { return release; });
            res.set_content("{}", "application/json");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Polls for roughly two seconds at least before giving up. A server that never comes up is
        // not reported here but by Running(), which SetUp asserts.
        for (int i = 0; i < 2000 && !server.is_running(); ++i) std::this_thread::sleep_for(1ms);
    }
    // The flag is set and announced before the server is stopped, because otherwise shutting down
    // could wait up to 5 s for the late handler. The join must come last and cannot be left out:
    // destroying a joinable std::thread terminates the process.
    ~LoopbackServer() {
        {
            std::lock_guard lock(mutex);
            release = true;
        }
        released.notify_all();
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    bool Running() const { return port > 0 && server.is_running(); }

private:
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
};

class HttpClientTest : public ::testing::Test {
protected:
    LoopbackServer server;
    // A fatal failure in SetUp makes GoogleTest skip the test body, so a server that did not start
    // shows as one clear failure.
    void SetUp() override { ASSERT_TRUE(server.Running()); }
};

TEST_F(HttpClientTest, GetsStatusAndBody) {
    const HttpResponse r = HttpClient::Get(server.Url("/get_time"), 2s);
    ASSERT_TRUE(r.Ok()) << r.message;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, R"({"time":"2024-05-01 08:30:00"})");
    EXPECT_TRUE(r.message.empty());

    const HttpJsonResponse j = HttpClient::GetJson(server.Url("/get_time"), 2s);
    ASSERT_TRUE(j.json.has_value()) << j.response.message;
    EXPECT_EQ(j.json->at("time"), "2024-05-01 08:30:00");

    // Headers and the query string reach the server as given.
    const HttpResponse echo = HttpClient::Get(server.Url("/echo?q=abc"), 2s, {{"Content-Type", "application/json"}});
    ASSERT_TRUE(echo.Ok()) << echo.message;
    EXPECT_EQ(echo.body, "application/json|abc");
}

// One route and the outcome expected from it. The last field is only a fragment of the message,
// which must also name the path.
struct FailureCase {
    const char* name;
    const char* path;
    HttpError error;
    int status;
    const char* body;
    const char* inMessage;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// FailureCase. Without it, failures would show the case as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class HttpFailureTest : public HttpClientTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpFailureTest, ReportsWhatWentWrong) {
    const FailureCase& c = GetParam();
    // The 300 ms limit is tied to the "no reply within 300 ms" text in the table, so the two have
    // to change together.
    const HttpJsonResponse j = HttpClient::GetJson(server.Url(c.path), 300ms);
    const HttpResponse& r = j.response;
    EXPECT_EQ(r.error, c.error) << r.message;
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.body, c.body);
    EXPECT_FALSE(j.json.has_value());
    EXPECT_NE(r.message.find(c.path), std::string::npos) << r.message;
    EXPECT_NE(r.message.find(c.inMessage), std::string::npos) << r.message;
}

// A reply that arrived whole keeps its status and body even when it counts as an error: the
// malformed JSON still reports 200 and its text. A cut-off or late reply reports status 0 and an
// empty body, so the 10 bytes that did arrive are not passed on.
INSTANTIATE_TEST_SUITE_P(
    Replies, HttpFailureTest,
    ::testing::Values(FailureCase{"NotFound", "/missing", HttpError::Status, 404, "no such thing", "status 404"},
                      FailureCase{"Unavailable", "/broken", HttpError::Status, 503, "down for repairs", "status 503"},
                      FailureCase{"NotJson", "/notjson", HttpError::MalformedBody, 200, R"({"time": "2024-05-01)",
                                  "not JSON"},
                      FailureCase{"CutShort", "/truncated", HttpError::Transfer, 0, "", "GET"},
                      FailureCase{"TooSlow", "/slow", HttpError::Timeout, 0, "", "no reply within 300 ms"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(HttpClientTest, SizeCapStopsALongReply) {
    struct Case {
        size_t cap;
        HttpError error;
        size_t bodySize;
    };
    // A cap of 0 means no limit, and the cap itself is still allowed: 100000 bytes pass a cap of
    // 100000 but fail one of 99999. An oversized reply leaves the body empty instead of cut to the
    // cap.
    for (const Case& c : {Case{0, HttpError::None, 100000}, Case{100000, HttpError::None, 100000},
                          Case{99999, HttpError::TooLarge, 0}, Case{4096, HttpError::TooLarge, 0}}) {
        const HttpResponse r = HttpClient::Get(server.Url("/big"), 2s, {}, c.cap);
        EXPECT_EQ(r.error, c.error) << "cap " << c.cap << ": " << r.message;
        EXPECT_EQ(r.body.size(), c.bodySize) << "cap " << c.cap;
    }
    // Under the cap nothing changes.
    const HttpJsonResponse small = HttpClient::GetJson(server.Url("/get_time"), 2s, {}, 64);
    ASSERT_TRUE(small.json.has_value()) << small.response.message;
    EXPECT_EQ(small.json->at("time"), "2024-05-01 08:30:00");
}

TEST(HttpClientErrors, RefusedConnectionAndBadAddresses) {
    // A port that was free a moment ago and has nobody listening now.
    int port = 0;
    {
        // The zeroed address asks for port 0, which lets the system choose a free one, and
        // getsockname reads back which it was. The socket never listens and is closed again, so a
        // connection to that port is refused.
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        ASSERT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);
        port = ntohs(addr.sin_port);
        close(fd);
    }
    const HttpResponse refused = HttpClient::Get("http://127.0.0.1:" + std::to_string(port) + "/get_time", 1s);
    EXPECT_EQ(refused.error, HttpError::ConnectionFailed) << refused.message;
    EXPECT_NE(refused.message.find("cannot connect"), std::string::npos);

    const std::string tooLong = "http://127.0.0.1/" + std::string(100000, 'a');
    // These cover an empty address, a missing or unsupported scheme, a missing host, a space, a
    // line break and excessive length. All must give InvalidUrl, not ConnectionFailed, so they are
    // turned down for their form.
    const std::vector<std::string> bad = {"", "127.0.0.1:80/get_time", "ftp://127.0.0.1/x", "http://", "http:///path",
                                          "http://127.0.0.1/a b", "http://127.0.0.1/a#top\nmore", tooLong};
    for (const std::string& url : bad) {
        const HttpResponse r = HttpClient::Get(url, 100ms);
        // Only the first 40 characters are printed, since one of the addresses is over 100000
        // long.
        EXPECT_EQ(r.error, HttpError::InvalidUrl) << url.substr(0, 40);
    }
}

}  // namespace
