#pragma once
/// RewardedAdClient: talks to the rewarded-video service (the engine's simulated one on a desktop, its mode the
/// setting "AdMode"): initialises it with the account settings, loads a video for the ad space (the setting
/// "AdRewardId") and shows it once loaded, and reports one outcome per request to OnRewardEnd.
///
/// The service calls its listeners on its own threads; they only queue, and the client runs the queue on the
/// main thread each frame, so the outcome (balances, toasts, sounds) is always met there. The account settings
/// ("AdMediaId", "AdMediaKey", "AdChannel", "AdClientId") go to the service and nowhere else: never a log line.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/ads/RewardVideoService.h"
#include "engine/core/Component.h"
#include "engine/core/Task.h"

namespace Korvane::Services {

class RewardedAdClient;

/// Thread-safe queue from the service's threads to the client's main-thread drain. Shared, so a listener the
/// service still holds after the client went posts into nothing harmful.
class AdMailbox {
public:
    void Post(std::function<void()> action);
    std::vector<std::function<void()>> Take();
    /// The first count actions queued (all there are when fewer).
    std::vector<std::function<void()>> Take(size_t count);
    size_t Size() const;
    std::thread::id MainThread() const { return mainThread; }
    void SetMainThread(std::thread::id id) { mainThread = id; }

private:
    mutable std::mutex mutex;
    std::vector<std::function<void()>> queue;
    std::thread::id mainThread;
};

class RewardVideoAdLoadListener final : public Engine::Ads::RewardVideoLoadListener {
public:
    RewardVideoAdLoadListener(std::shared_ptr<AdMailbox> mailbox, std::function<void()> loadEnd,
                              std::function<void(bool)> outcome, std::string adType);
    void OnError(int code, const std::string& message) override;
    void OnRewardVideoCached() override;
    void OnRewardVideoAdLoad() override;

private:
    std::shared_ptr<AdMailbox> mailbox;
    std::function<void()> LoadEnd;
    std::function<void(bool)> outcome;
    std::string adType;
};

class RewardVideoInteractionListener final : public Engine::Ads::RewardVideoInteractionListener {
public:
    RewardVideoInteractionListener(std::shared_ptr<AdMailbox> mailbox, std::function<void(bool)> outcome,
                                   std::function<void()> closed, std::string adType);
    void OnAdClose() override;
    void OnRewardVerify(bool verified, int amount, const std::string& rewardName, int code,
                        const std::string& message) override;
    void OnAdVideoBarClick() override;

private:
    std::shared_ptr<AdMailbox> mailbox;
    std::function<void(bool)> outcome;
    std::function<void()> closed;
    std::string adType;
};

class RewardedAdClient final : public Engine::Component {
public:
    /// Frame-clock seconds a load waits for the service to finish initialising before it reports failure.
    static constexpr float InitTimeoutSeconds = 5.0f;

    /// The outcome of request serial: true only for a verified reward; false for a failed load, a refusal, or a
    /// video closed without verification. Main thread.
    std::function<void(uint64_t serial, bool success)> OnRewardEnd;

    void Init();
    void RequestPermission();
    /// Loads a video for request serial and shows it once loaded; its outcome comes to OnRewardEnd.
    Engine::Task<> LoadRewardVideoAd(uint64_t serial);
    Engine::Task<> GetAndPlayPortraitReward(uint64_t serial) { return LoadRewardVideoAd(serial); }
    void PlayRewardVideoAd(uint64_t serial);
    std::thread::id MainThreadID() const { return mainThreadId; }
    bool IsInitialized() const;
    /// The service in use (tests look at its overlay through the world).
    Engine::Ads::RewardVideoService* Service() const { return service.get(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Report(uint64_t serial, bool success);
    /// The service's own readiness, seen on the main thread; a replay sees it in the recorded frame.
    bool ServiceReady();
    /// The service's queued calls to run this frame; a replay runs as many as the recorded run did then.
    std::vector<std::function<void()>> TakeActions();

    std::thread::id mainThreadId;
    std::shared_ptr<AdMailbox> mailbox = std::make_shared<AdMailbox>();
    std::unique_ptr<Engine::Ads::RewardVideoService> service;
    std::unique_ptr<Engine::Ads::RewardVideoAd> ad;
    bool initLogged = false;
    bool initSeen = false;  // latched in Update, so the whole frame (and a replay) agrees on it
};

}  // namespace Korvane::Services
