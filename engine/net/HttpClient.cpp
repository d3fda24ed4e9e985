#include "engine/net/HttpClient.h"

#include <httplib.h>

#include <regex>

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
    }
    return "unknown";
}

namespace {

struct ParsedUrl {
    std::string origin;  // scheme://host[:port]
    std::string target;  // /path?query
};

std::optional<ParsedUrl> Parse(const std::string& url) {
    static const std::regex pattern(R"(^(https?)://([^/?#\s]+)([^#\s]*)(#.*)?$)", std::regex::icase);
    std::smatch m;
    if (!std::regex_match(url, m, pattern)) return std::nullopt;
    std::string scheme = m[1].str();
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ParsedUrl parsed{scheme + "://" + m[2].str(), m[3].str()};
    if (parsed.target.empty()) parsed.target = "/";
    else if (parsed.target[0] == '?') parsed.target = "/" + parsed.target;
    return parsed;
}

}  // namespace

HttpResponse HttpClient::Get(const std::string& url, std::chrono::milliseconds timeout, const Headers& headers) {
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
    httplib::Headers request;
    for (const auto& [name, value] : headers) request.emplace(name, value);

    const auto started = std::chrono::steady_clock::now();
    httplib::Result result = client.Get(parsed->target, request);
    const auto elapsed = std::chrono::steady_clock::now() - started;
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
    out.body = result->body;
    if (out.status < 200 || out.status > 299) {
        fail(HttpError::Status, "status " + std::to_string(out.status));
        return out;
    }
    return out;
}

HttpJsonResponse HttpClient::GetJson(const std::string& url, std::chrono::milliseconds timeout,
                                     const Headers& headers) {
    HttpJsonResponse out{Get(url, timeout, headers), std::nullopt};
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
