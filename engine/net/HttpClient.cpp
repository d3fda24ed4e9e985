/*
 * Checks and splits a URL, hands the request to a transport function loaded at run time, and turns
 * the reply into an HttpResponse. Get runs these steps in order and stops at the first failure, so
 * a bad address does not load the module. GetJson passes Get's result through ParseJsonReply. The
 * loaded function, or the reason none was found, sits in one static shared by all requests.
 */
#include "engine/net/HttpClient.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <cctype>
#include <string_view>

#include "engine/net/HttpTransport.h"

namespace Engine {

const char* HttpErrorName(HttpError error) {
    switch (error) {
        case HttpError::None: return "ok";
        case HttpError::InvalidUrl: return "invalid address";
        case HttpError::ConnectionFailed: return "connection failed";
        case HttpError::Timeout: return "timed out";
        case HttpError::Transfer: return "transfer failed";
        case HttpError::Status: return "error status";
        case HttpError::MalformedBody: return "malformed body";
        case HttpError::TooLarge: return "reply too large";
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return "unknown";
}

namespace {

struct ParsedUrl {
    std::string origin;  // scheme://host[:port]
    std::string target;  // /path?query
};

/// scheme://host[:port][/path][?query][#fragment] for http and https; by hand, not with std::regex, whose
/// matcher recurses once per character and overflowed the stack on a long address.
std::optional<ParsedUrl> Parse(const std::string& url) {
    constexpr size_t maxLength = 8192;
    if (url.size() > maxLength) return std::nullopt;
    // std::tolower is undefined for a negative char, hence the cast.
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (lower(url[i]) != prefix[i]) return false;
        return true;
    };
    // Only the address is lowered, so the prefixes must be written in lower case. HTTP in capitals
    // passes, and the origin then carries the lower-case scheme.
    const std::string_view scheme = startsWith("https://") ? "https" : startsWith("http://") ? "http" : "";
    if (scheme.empty()) return std::nullopt;
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    const size_t hostStart = scheme.size() + 3;
    // find gives npos when there is no '#'; min turns that into the end of the string.
    const size_t fragment = std::min(url.find('#', hostStart), url.size());
    // No white space before the fragment, and the fragment stays on one line.
    for (size_t i = hostStart; i < fragment; ++i)
        if (space(url[i])) return std::nullopt;
    for (size_t i = fragment; i < url.size(); ++i)
        if (url[i] == '\n' || url[i] == '\r') return std::nullopt;
    // With http, host a:80 and then ?x=1#f, hostStart is 7, hostEnd 11 and fragment 15; the target
    // ?x=1 gains its leading slash below and #f is dropped.
    const size_t hostEnd = std::min(url.find_first_of("/?#", hostStart), fragment);
    if (hostEnd == hostStart) return std::nullopt;
    ParsedUrl parsed{std::string(scheme) + "://" + url.substr(hostStart, hostEnd - hostStart),
                     url.substr(hostEnd, fragment - hostEnd)};
    if (parsed.target.empty()) parsed.target = "/";
    else if (parsed.target[0] == '?') parsed.target = "/" + parsed.target;
    return parsed;
}

// The module sits beside the executable (the build tree) or in its private folder under the library folder,
// MIRELO_HTTP_MODULE_FROM_BIN from the executable's folder (installed; engine/net/sources.cmake sets it).
struct TransportModule {
    HttpTransportFunction function = nullptr;
    std::string error;
};

// The search runs once per process, even when several threads call, and its outcome is kept: after
// a failure, later calls get the same error without another try. A module that supplies the
// function stays open, because the pointer leads into its code.
const TransportModule& LoadTransport() {
    static TransportModule module;
    static std::once_flag once;
    std::call_once(once, [] {
        char exe[PATH_MAX];
        // readlink adds no terminating zero, so the string is built from length; if it fails, the
        // search starts in the working directory.
        const ssize_t length = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
        const std::filesystem::path dir =
            length > 0 ? std::filesystem::path(std::string(exe, static_cast<size_t>(length))).parent_path() : ".";
        std::string tried;
        for (const auto& candidate : {dir / MIRELO_HTTP_MODULE_NAME, dir / MIRELO_HTTP_MODULE_FROM_BIN / MIRELO_HTTP_MODULE_NAME}) {
            void* handle = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!handle) {
                const char* why = ::dlerror();
                tried += (tried.empty() ? "" : "; ") + std::string(why ? why : candidate.string());
                continue;
            }
            module.function = reinterpret_cast<HttpTransportFunction>(::dlsym(handle, MIRELO_HTTP_TRANSPORT_SYMBOL));
            if (module.function) return;
            // A file that opens but lacks the symbol does not end the search; the next candidate
            // is still tried.
            tried += (tried.empty() ? "" : "; ") + candidate.string() + " has no " + MIRELO_HTTP_TRANSPORT_SYMBOL;
        }
        module.error = "no HTTP support (" + tried + ")";
    });
    return module;
}

HttpTransportFunction Transport() { return LoadTransport().function; }
const std::string& TransportError() { return LoadTransport().error; }

}  // namespace

HttpResponse HttpClient::Get(const std::string& url, std::chrono::milliseconds timeout, const Headers& headers,
                             size_t maxBodyBytes) {
    HttpResponse out;
    auto fail = [&](HttpError error, const std::string& detail) {
        out.error = error;
        out.message = "GET " + url + ": " + detail;
        return out;
    };
    const auto parsed = Parse(url);
    if (!parsed) return fail(HttpError::InvalidUrl, "not an http:// or https:// address");

    const HttpTransportFunction transport = Transport();
    if (!transport) return fail(HttpError::Transfer, TransportError());
    HttpTransportRequest request{parsed->origin, parsed->target, timeout, headers, maxBodyBytes};
    HttpTransportReply reply;
    transport(request, reply);
    // Copied before the error check, so a reply with an error status such as 404 keeps its status
    // and body.
    out.status = reply.status;
    out.body = std::move(reply.body);
    if (reply.error != HttpError::None) return fail(reply.error, reply.detail);
    return out;
}

HttpJsonResponse HttpClient::GetJson(const std::string& url, std::chrono::milliseconds timeout,
                                     const Headers& headers, size_t maxBodyBytes) {
    return ParseJsonReply(Get(url, timeout, headers, maxBodyBytes), url);
}

HttpJsonResponse HttpClient::ParseJsonReply(HttpResponse response, const std::string& url) {
    HttpJsonResponse out{std::move(response), std::nullopt};
    if (!out.response.Ok()) return out;
    // The false argument turns exceptions off: bad text comes back as a discarded value instead.
    Json parsed = Json::parse(out.response.body, nullptr, false);
    if (parsed.is_discarded()) {
        out.response.error = HttpError::MalformedBody;
        out.response.message = "GET " + url + ": the reply is not JSON";
        return out;
    }
    out.json = std::move(parsed);
    return out;
}

}  // namespace Engine
