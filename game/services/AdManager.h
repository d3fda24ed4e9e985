#pragma once
/// AdManager: pays coins and diamonds for a watched rewarded video. A screen asks with TryGetReward and its own
/// completions: only the request the video was played for is paid, and only its asker hears of it, so one
/// screen's video never closes another screen or counts against its allowance.
///
/// One request waits at a time; a new one replaces it (the old one hears "not granted"). An outcome that matches
/// no waiting request — late, repeated, or for a replaced one — pays nothing. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Singletons.h"

namespace Korvane::Services {

class RewardedAdClient;

class AdManager final : public Engine::SingletonComponent<AdManager> {
public:
    using Completion = std::function<void()>;

    /// Adds the client (and so starts the service) if it is not there yet.
    void Initialize();
    /// Asks for a video worth coin coins and diamond diamonds. Granted: both are added and saved, the toasts
    /// "金币 N" and "钻石 N" show, "offline_collect" plays, then granted runs. Otherwise notGranted runs. With
    /// an asker given, an outcome arriving after it was destroyed pays nothing and calls nothing.
    void TryGetReward(int coin, int diamond, Completion granted, Completion notGranted = {},
                      const Engine::Object* asker = nullptr);
    bool IsPending() const { return pending.has_value(); }
    int LastRequestCoinCount() const { return pending ? pending->coin : 0; }
    int LastRequestDiamondCount() const { return pending ? pending->diamond : 0; }
    RewardedAdClient* Client() const;

    /// The client's outcome for request serial (main thread).
    void OnRewardEnd(uint64_t serial, bool success);

private:
    struct Request {
        uint64_t serial = 0;
        int coin = 0;
        int diamond = 0;
        Completion granted;
        Completion notGranted;
        Engine::Handle asker;
        bool hasAsker = false;
    };
    std::optional<Request> pending;
    uint64_t nextSerial = 1;
};

}  // namespace Korvane::Services
