#pragma once
/// OfflineCheck: how long the player was away, and the daily chest counter, both on the time service's clock
/// (HttpManager). The last online moment is PlayerInfo.LastOnlineTime ("yyyy-MM-dd HH:mm:ss", UTC); the chest
/// counter is the settings "Day" (the whole date of its last refill, yyyymmdd) and "TodayCount" (left that day).
///
/// Without a server time nothing is measured, stored or refilled: an unreachable service must never read as a
/// long absence or a new day. The moment is renewed when the reward is collected and whenever the game is left
/// (quit, pause, focus lost, see OnlineTimeKeeper), except while an offline reward waits uncollected.
#include <optional>

#include "engine/core/Task.h"
#include "game/services/ServerTime.h"

namespace Korvane::Services {

class OfflineCheck {
public:
    static constexpr int DailyAwardTotal = 5;
    /// More server-ahead-of-device than this and the time away is not trusted.
    static constexpr int AllowedAheadSeconds = 10;

    struct DailyAward {
        int left = 0;
        int total = DailyAwardTotal;
    };

    /// Hours away, 0 … 24; 0 without a server time (nothing stored), with the server more than 10 s ahead of
    /// this device's clock (nothing stored), or with no usable or a later stored moment (now is stored).
    static Engine::Task<float> GetOfflineHours();
    /// The reward was collected: the away time restarts now. Same as SaveCurTime.
    static bool ResetOfflineHours();
    /// Stores the server's now (known from this run's last answer) as the last online moment; false, storing
    /// nothing, when no server time is known.
    static bool SaveCurTime();
    /// The stored last online moment; nothing when missing or not in its one form.
    static std::optional<ServerTime> GetLastTime();
    /// The chest allowance for the server's today, refilled to 5 on a new date; nothing (refused, nothing
    /// stored) without a server time. An allowance of 0 left answers {0, 5}.
    static Engine::Task<std::optional<DailyAward>> TryGetDailyAward();
    /// One chest was paid: the stored count less one, never below 0.
    static void AlreadyGetDailyAward();
};

}  // namespace Korvane::Services
