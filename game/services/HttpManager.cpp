/*
 * Finds the current time from a replay's recorded answer, the device clock or a network request,
 * in that order of precedence. GetCurServerTime keeps each successful answer beside a steady-clock
 * reading, and KnownServerNow counts on from that pair without waiting.
 */
#include "game/services/HttpManager.h"

#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "game/replay/OutsideAnswers.h"

namespace Korvane::Services {

std::string HttpManager::ApiUrl() {
    std::string url = Engine::Settings::GetString("ApiUrl");
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

// With no ApiUrl this gives only "/" and the end point, so GetCurServerTime tests for an empty
// address before it makes a request.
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
    // Tested before the address, so a replay makes no request even when ApiUrl is set. A recorded
    // null leaves now empty, which repeats the failure.
    if (auto replayed = Replay::OutsideAnswers::Replayed("serverTime")) {
        // A replay gets what the clock said in the recorded run, in the frame the answer came then.
        while (Engine::World::Current().GetClock().FrameCount() < replayed->frame) co_await Engine::Tasks::Yield{};
        if (replayed->value.is_string()) now = ParseServerTime(replayed->value.get<std::string>());
    } else if (url.empty()) {
        now = DeviceUtcNow();
    } else {
        Engine::Task<std::optional<TimeResponse>> request = Get<TimeResponse>(std::string("get_time"));
        const std::optional<TimeResponse> reply = co_await request;
        if (reply) now = reply->moment;
    }
    // A failure is noted too, as null.
    Replay::OutsideAnswers::Took("serverTime", now ? Engine::Json(FormatServerTime(*now)) : Engine::Json());
    // A failed request leaves the earlier answer in place for KnownServerNow.
    if (now) lastAnswer = Answer{*now, std::chrono::steady_clock::now()};
    co_return now;
}

std::optional<ServerTime> HttpManager::KnownServerNow() const {
    // Comes before the replay lookup because a live run notes no "knownNow" at this point either;
    // the two must stay in step.
    if (!lastAnswer) return std::nullopt;
    if (auto replayed = Replay::OutsideAnswers::Replayed("knownNow"))
        return replayed->value.is_string() ? ParseServerTime(replayed->value.get<std::string>()) : std::nullopt;
    const auto passed = std::chrono::steady_clock::now() - lastAnswer->at;
    // Whole seconds only: 2.9 s passed adds 2.
    const ServerTime now = lastAnswer->server + std::chrono::floor<std::chrono::seconds>(passed);
    Replay::OutsideAnswers::Took("knownNow", FormatServerTime(now));
    return now;
}

}  // namespace Korvane::Services
