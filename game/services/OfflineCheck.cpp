/*
 * Measures the time a player was away by the service's clock, and rations a daily award.
 * GetOfflineHours normally only reads the stored online moment; SaveCurTime moves it forward, so
 * without that call the same hours are counted again. TryGetDailyAward refills the day's count and
 * reports it, and AlreadyGetDailyAward takes one off.
 */
#include "game/services/OfflineCheck.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "game/data/DataCache.h"
#include "game/services/HttpManager.h"

namespace Korvane::Services {

namespace {
constexpr const char* kDayKey = "Day";
constexpr const char* kCountKey = "TodayCount";

bool Store(ServerTime moment) {
    DataCache* cache = DataCache::Instance();
    if (!cache) return false;
    cache->UpdateOnlineTime(FormatServerTime(moment));
    return true;
}
}  // namespace

Engine::Task<float> OfflineCheck::GetOfflineHours() {
    HttpManager* http = HttpManager::Instance();
    // Zero hours also stands for "could not tell": no manager or no server time gives the same
    // result as no time away.
    if (!http) co_return 0.0f;
    const std::optional<ServerTime> server = co_await http->GetCurServerTime();
    if (!server) co_return 0.0f;
    // Both clocks in UTC: the service's text carries no zone and means UTC, as does the device's system clock.
    const ServerTime device = DeviceUtcNow();
    // A lead of exactly AllowedAheadSeconds still passes. On refusal the stored moment is left
    // alone, so a later call can still count from it.
    if (*server > device + std::chrono::seconds(AllowedAheadSeconds)) {
        Engine::Log::Info("OfflineCheck: the server clock is " + std::to_string((*server - device).count()) +
                          " s ahead of this device's; no time away counted");
        co_return 0.0f;
    }
    const std::optional<ServerTime> last = GetLastTime();
    // With no usable last moment, or one later than the server's now, there is nothing to measure;
    // now becomes the starting point for the next call.
    if (!last || *server < *last) {
        Store(*server);
        co_return 0.0f;
    }
    const float hours = static_cast<float>((*server - *last).count()) / 3600.0f;
    // 5400 s gives 1.5 hours; 30 hours away is cut to 24.
    co_return std::clamp(hours, 0.0f, 24.0f);
}

bool OfflineCheck::ResetOfflineHours() { return SaveCurTime(); }

bool OfflineCheck::SaveCurTime() {
    HttpManager* http = HttpManager::Instance();
    // Makes no request, so it needs a successful GetCurServerTime earlier in this run.
    const std::optional<ServerTime> now = http ? http->KnownServerNow() : std::nullopt;
    if (!now) {
        Engine::Log::Info("OfflineCheck: no server time known; the last online moment is left as it was");
        return false;
    }
    return Store(*now);
}

std::optional<ServerTime> OfflineCheck::GetLastTime() {
    DataCache* cache = DataCache::Instance();
    if (!cache || !cache->PlayerInfo.LastOnlineTime) return std::nullopt;
    return ParseServerTime(*cache->PlayerInfo.LastOnlineTime);
}

Engine::Task<std::optional<OfflineCheck::DailyAward>> OfflineCheck::TryGetDailyAward() {
    HttpManager* http = HttpManager::Instance();
    if (!http) co_return std::nullopt;
    const std::optional<ServerTime> server = co_await http->GetCurServerTime();
    if (!server) {
        Engine::Log::Info("OfflineCheck: no server time; the chest is refused");
        co_return std::nullopt;
    }
    const int date = DateNumber(*server);
    // A different date in either direction refills the count. A missing day reads as 0, so the
    // first run refills too.
    if (Engine::Settings::GetInt(kDayKey, 0) != date) {
        Engine::Settings::SetInt(kDayKey, date);
        Engine::Settings::SetInt(kCountKey, DailyAwardTotal);
    }
    // Asking uses nothing up, and left may be 0, so the caller must check it before giving an
    // award.
    const int left = std::clamp(Engine::Settings::GetInt(kCountKey, 0), 0, DailyAwardTotal);
    co_return DailyAward{left, DailyAwardTotal};
}

void OfflineCheck::AlreadyGetDailyAward() {
    // Does not look at the day, so call it after TryGetDailyAward has set the count for today. A
    // count of 0 becomes -1 and is clamped back to 0.
    const int left = std::clamp(Engine::Settings::GetInt(kCountKey, 0) - 1, 0, DailyAwardTotal);
    Engine::Settings::SetInt(kCountKey, left);
}

}  // namespace Korvane::Services
