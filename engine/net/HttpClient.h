#pragma once
/// Synchronous HTTP GET with a time-out (the game's time service uses it from the main thread, which waits).
/// Never throws: every failure comes back as an error kind plus a message that says what went wrong.
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Json.h"

namespace Engine {

enum class HttpError {
    None,
    InvalidUrl,        ///< not an http(s) address with a host
    ConnectionFailed,  ///< nothing answered at that host and port
    Timeout,           ///< no complete reply within the time-out
    Transfer,          ///< the connection broke or the reply was cut short
    Status,            ///< a reply came, but its status is not 2xx
    MalformedBody,     ///< GetJson only: the body is not JSON
    TooLarge,          ///< the body ran past the caller's size cap (the rest is not read)
};

const char* HttpErrorName(HttpError error);

struct HttpResponse {
    HttpError error = HttpError::None;
    int status = 0;         ///< HTTP status when a reply came (also for HttpError::Status), else 0
    std::string body;       ///< the reply body (also for an error status)
    std::string message;    ///< empty on success; otherwise one line naming the address and the failure
    bool Ok() const { return error == HttpError::None; }
};

struct HttpJsonResponse {
    HttpResponse response;
    std::optional<Json> json;  ///< set only when the response is Ok and the body parsed
};

class HttpClient {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    /// GET url ("http://host:port/path?query"); timeout bounds connecting and each read and write. https
    /// checks the server's certificate against the system's authorities. maxBodyBytes > 0 stops reading a
    /// body that grows past it (HttpError::TooLarge), so a hostile server cannot make us hold its reply.
    static HttpResponse Get(const std::string& url, std::chrono::milliseconds timeout, const Headers& headers = {},
                            size_t maxBodyBytes = 0);
    /// GET and parse the body as JSON; a body that does not parse gives HttpError::MalformedBody.
    static HttpJsonResponse GetJson(const std::string& url, std::chrono::milliseconds timeout,
                                    const Headers& headers = {}, size_t maxBodyBytes = 0);
    /// GetJson's reading of a reply that came from url: a failed one stays as it is, an Ok body that is not
    /// JSON becomes HttpError::MalformedBody.
    static HttpJsonResponse ParseJsonReply(HttpResponse response, const std::string& url);
};

}  // namespace Engine
