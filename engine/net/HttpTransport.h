#pragma once
/// The part of HttpClient that talks to the network lives in a module of its own (libmirelo-http.so), loaded
/// at the first request: its HTTP and TLS libraries cost 3-4 MiB of memory at start (OpenSSL sets itself up
/// when it loads) in every run, and most runs make no request at all.
#include <chrono>
#include <cstddef>
#include <string>

#include "engine/net/HttpClient.h"

namespace Engine {

struct HttpTransportRequest {
    std::string origin;  ///< scheme://host[:port]
    std::string target;  ///< /path?query
    std::chrono::milliseconds timeout{0};
    HttpClient::Headers headers;
    size_t maxBodyBytes = 0;
};

/// error, status and body as HttpResponse has them; detail is the message without the "GET url: " before it.
struct HttpTransportReply {
    HttpError error = HttpError::None;
    int status = 0;
    std::string body;
    std::string detail;
};

using HttpTransportFunction = void (*)(const HttpTransportRequest& request, HttpTransportReply& reply);

}  // namespace Engine

/// The module's one entry point, found by name.
#define MIRELO_HTTP_TRANSPORT_SYMBOL "MireloHttpTransportGet"
#define MIRELO_HTTP_MODULE_NAME "libmirelo-http.so"
