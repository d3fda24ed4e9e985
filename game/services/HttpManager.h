#pragma once
/// HttpManager: the game's door to its time service. The service's address is the setting "ApiUrl" (http or
/// https, host and port, no trailing "/"); with none set, the clock is this device's, in UTC, behind the same
/// calls, and the log says once which clock is in use.
///
/// Requests run on their own thread with a 2 s time-out and a 4 KiB reply cap, and resume on the main thread:
/// a frame never waits for the network. Main thread only.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/BackgroundWork.h"
#include "engine/core/Log.h"
#include "engine/core/Singletons.h"
#include "engine/core/Task.h"
#include "engine/net/HttpClient.h"
#include "game/services/ServerTime.h"
#include "game/services/TimeResponse.h"

namespace Korvane::Services {

class HttpManager final : public Engine::SingletonComponent<HttpManager> {
public:
    static constexpr std::chrono::milliseconds RequestTimeout{2000};
    static constexpr size_t MaxReplyBytes = 4096;

    /// The setting "ApiUrl", trailing "/" removed; empty when not set.
    static std::string ApiUrl();
    static std::string FormUrl(const std::string& endPoint);

    /// GET endPoint as JSON into T (T::FromJson(json, error)); nothing on any failure, which is logged as
    /// "Get <endPoint> error: <message>".
    template <class T>
    Engine::Task<std::optional<T>> Get(std::string endPoint);
    /// Get's reading of the reply: T, or nothing with the failure's message in error. Apart from the request,
    /// so that any bytes a server may send can be tried on it.
    template <class T>
    static std::optional<T> ReadReply(const Engine::HttpJsonResponse& reply, std::string& error);

    /// The server's now; nothing when the request failed (never a made-up moment). The device's UTC clock
    /// when no ApiUrl is set.
    Engine::Task<std::optional<ServerTime>> GetCurServerTime();

    /// The server's now estimated from the last answer of this run plus the time passed since (a steady clock,
    /// so a device clock set back or forth changes nothing); nothing before any answer. Needs no request, so
    /// it serves at quit.
    std::optional<ServerTime> KnownServerNow() const;

private:
    void LogClockOnce(const std::string& url);

    struct Answer {
        ServerTime server;
        std::chrono::steady_clock::time_point at;
    };
    std::optional<Answer> lastAnswer;
    bool clockLogged = false;
};

template <class T>
Engine::Task<std::optional<T>> HttpManager::Get(std::string endPoint) {
    const std::string url = FormUrl(endPoint);
    // Named, not temporaries of the co_await expression: the compiler destroyed such temporaries twice.
    std::function<Engine::HttpJsonResponse()> work = [url] {
        return Engine::HttpClient::GetJson(url, RequestTimeout, {{"Content-Type", "application/json"}}, MaxReplyBytes);
    };
    Engine::Task<Engine::HttpJsonResponse> request = Engine::Background::Run<Engine::HttpJsonResponse>(std::move(work));
    Engine::HttpJsonResponse reply = co_await request;
    std::string error;
    std::optional<T> data = ReadReply<T>(reply, error);
    if (!data) Engine::Log::Warning("Get " + endPoint + " error: " + error);
    co_return data;
}

template <class T>
std::optional<T> HttpManager::ReadReply(const Engine::HttpJsonResponse& reply, std::string& error) {
    error = reply.response.message;
    if (!reply.json) return std::nullopt;
    return T::FromJson(*reply.json, error);
}

}  // namespace Korvane::Services
