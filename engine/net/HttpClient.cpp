#include "engine/net/HttpClient.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <string_view>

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
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (lower(url[i]) != prefix[i]) return false;
        return true;
    };
    const std::string_view scheme = startsWith("https://") ? "https" : startsWith("http://") ? "http" : "";
    if (scheme.empty()) return std::nullopt;
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    const size_t hostStart = scheme.size() + 3;
    const size_t fragment = std::min(url.find('#', hostStart), url.size());
    // No white space before the fragment, and the fragment stays on one line.
    for (size_t i = hostStart; i < fragment; ++i)
        if (space(url[i])) return std::nullopt;
    for (size_t i = fragment; i < url.size(); ++i)
        if (url[i] == '\n' || url[i] == '\r') return std::nullopt;
    const size_t hostEnd = std::min(url.find_first_of("/?#", hostStart), fragment);
    if (hostEnd == hostStart) return std::nullopt;
    ParsedUrl parsed{std::string(scheme) + "://" + url.substr(hostStart, hostEnd - hostStart),
                     url.substr(hostEnd, fragment - hostEnd)};
    if (parsed.target.empty()) parsed.target = "/";
    else if (parsed.target[0] == '?') parsed.target = "/" + parsed.target;
    return parsed;
}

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

    httplib::Client client(parsed->origin);
    if (!client.is_valid()) return fail(HttpError::InvalidUrl, "unusable address");
    client.set_connection_timeout(timeout);
    client.set_read_timeout(timeout);
    client.set_write_timeout(timeout);
    client.set_keep_alive(false);
    client.enable_server_certificate_verification(true);
    httplib::Headers request;
    for (const auto& [name, value] : headers) request.emplace(name, value);

    const auto started = std::chrono::steady_clock::now();
    std::string capped;
    bool tooLarge = false;
    httplib::Result result =
        maxBodyBytes == 0 ? client.Get(parsed->target, request)
                          : client.Get(parsed->target, request, [&](const char* data, size_t length) {
                                if (capped.size() + length > maxBodyBytes) {
                                    tooLarge = true;
                                    return false;
                                }
                                capped.append(data, length);
                                return true;
                            });
    const auto elapsed = std::chrono::steady_clock::now() - started;
    if (tooLarge)
        return fail(HttpError::TooLarge, "the reply is larger than " + std::to_string(maxBodyBytes) + " bytes");
    if (!result) {
        const httplib::Error error = result.error();
        // httplib reports a read that ran out of time as a plain read error; the clock tells them apart.
        const bool outOfTime = error == httplib::Error::ConnectionTimeout ||
                               ((error == httplib::Error::Read || error == httplib::Error::Connection) &&
                                elapsed >= timeout * 9 / 10);
        if (outOfTime)
            return fail(HttpError::Timeout, "no reply within " + std::to_string(timeout.count()) + " ms");
        if (error == httplib::Error::Connection)
            return fail(HttpError::ConnectionFailed, "cannot connect to " + parsed->origin);
        return fail(HttpError::Transfer, httplib::to_string(error));
    }
    out.status = result->status;
    out.body = maxBodyBytes == 0 ? result->body : std::move(capped);
    if (out.status < 200 || out.status > 299) {
        fail(HttpError::Status, "status " + std::to_string(out.status));
        return out;
    }
    return out;
}

HttpJsonResponse HttpClient::GetJson(const std::string& url, std::chrono::milliseconds timeout,
                                     const Headers& headers, size_t maxBodyBytes) {
    return ParseJsonReply(Get(url, timeout, headers, maxBodyBytes), url);
}

HttpJsonResponse HttpClient::ParseJsonReply(HttpResponse response, const std::string& url) {
    HttpJsonResponse out{std::move(response), std::nullopt};
    if (!out.response.Ok()) return out;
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
