#include "game/services/HttpManager.h"

#include "engine/platform/Settings.h"

namespace Korvane::Services {

std::string HttpManager::ApiUrl() {
    std::string url = Engine::Settings::GetString("ApiUrl");
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

std::string HttpManager::FormUrl(const std::string& endPoint) { return ApiUrl() + "/" + endPoint; }

void HttpManager::LogClockOnce(const std::string& url) {
    if (clockLogged) return;
    clockLogged = true;
    Engine::Log::Info(url.empty() ? "HttpManager: no ApiUrl set; the clock is this device's, in UTC"
                                  : "HttpManager: the clock is the time service at " + url);
}

Engine::Task<std::optional<ServerTime>> HttpManager::GetCurServerTime() {
    const std::string url = ApiUrl();
    LogClockOnce(url);
    std::optional<ServerTime> now;
    if (url.empty()) {
        now = DeviceUtcNow();
    } else {
        Engine::Task<std::optional<TimeResponse>> request = Get<TimeResponse>(std::string("get_time"));
        const std::optional<TimeResponse> reply = co_await request;
        if (reply) now = reply->moment;
    }
    if (now) lastAnswer = Answer{*now, std::chrono::steady_clock::now()};
    co_return now;
}

std::optional<ServerTime> HttpManager::KnownServerNow() const {
    if (!lastAnswer) return std::nullopt;
    const auto passed = std::chrono::steady_clock::now() - lastAnswer->at;
    return lastAnswer->server + std::chrono::floor<std::chrono::seconds>(passed);
}

}  // namespace Korvane::Services
