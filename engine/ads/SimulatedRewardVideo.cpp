/*
 * Plays a rewarded video without any ad network: a load answers from a worker thread, and a show
 * either finishes at once or puts up a countdown overlay whose close button finishes it. The mode
 * in the options decides the outcome, from a failed load to a close without a reward. The service
 * hands its options to each ad it makes, and an ad must have loaded before it can be shown.
 * Listener calls go through one lock-guarded object shared by the ad and its workers, so disposing
 * of the ad silences whatever is still pending.
 */
#include "engine/ads/SimulatedRewardVideo.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/content/Template.h"
#include "engine/core/World.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Engine::Ads {

// The match is exact and case-sensitive; any other text, the empty one included, gives nullopt, so
// the caller can tell a wrong name from a real mode.
std::optional<SimulatedAdMode> ParseSimulatedAdMode(const std::string& text) {
    if (text == "instant") return SimulatedAdMode::Instant;
    if (text == "video") return SimulatedAdMode::Video;
    if (text == "load_failure") return SimulatedAdMode::LoadFailure;
    if (text == "unverified") return SimulatedAdMode::Unverified;
    if (text == "never_initialized") return SimulatedAdMode::NeverInitialized;
    if (text == "slow") return SimulatedAdMode::Slow;
    return std::nullopt;
}

namespace {

constexpr const char* kOverlayTemplate = "Prefab/Ads/SimulatedVideo";

/// Shared by an ad and its worker threads: once disposed, no listener is called. Listener calls are made under
/// the lock, so Dispose waits for one in progress.
struct AdLine {
    std::mutex mutex;
    bool disposed = false;
    // The mutex is not recursive and stays held while the call runs, so a listener must not
    // dispose of its own ad from inside a callback: that thread would wait for itself.
    void Call(const std::function<void()>& call) {
        std::lock_guard lock(mutex);
        if (!disposed) call();
    }
    void Dispose() {
        std::lock_guard lock(mutex);
        disposed = true;
    }
};

/// Runs the calls on a worker thread, as a real service calls back from its own threads.
void OnWorker(std::shared_ptr<AdLine> line, std::function<void()> calls, float delaySeconds = 0) {
    // Nobody joins the detached thread, so it owns its captures; the shared line outlives the ad
    // if need be. The sleep comes before the lock is taken, so Dispose never waits out a slow
    // load.
    std::thread([line = std::move(line), calls = std::move(calls), delaySeconds] {
        if (delaySeconds > 0) std::this_thread::sleep_for(std::chrono::duration<float>(delaySeconds));
        line->Call(calls);
    }).detach();
}

/// The full-screen video stand-in: a countdown, then a close button.
class SimulatedVideoOverlay final : public Component {
public:
    float remaining = 0;
    // Run at most once, by the click that closes the overlay; destroying the overlay in any other
    // way does not run it.
    std::function<void()> onClosed;

protected:
    void Start() override {
        countText = FindText("Video/Countdown");
        if (Transform* close = GetTransform()->Find("Video/CloseBtn")) {
            closeBtn = close->GetGameObject()->GetComponent<Button>();
            close->GetGameObject()->SetActive(false);
        }
        if (Button* button = closeBtn.Get())
            button->OnClick().AddListener([this] {
                if (remaining > 0) return;
                // Moved to a local before the overlay is destroyed, as the member goes with it. A
                // second click finds it empty and pays nothing.
                std::function<void()> closed = std::move(onClosed);
                onClosed = nullptr;
                GetGameObject()->GetWorld().Destroy(GetGameObject());
                if (closed) closed();
            });
        Show();
    }
    void Update() override {
        if (remaining <= 0) return;
        remaining -= Time::UnscaledDeltaTime();
        Show();
    }

private:
    Text* FindText(const char* path) const {
        Transform* t = GetTransform()->Find(path);
        return t ? t->GetGameObject()->GetComponent<Text>() : nullptr;
    }
    void Show() {
        // Rounded up, so 2.1 s left reads 3 and 0.2 s still reads 1. The final text appears only
        // at zero or below, in the same call that reveals the close button.
        const int seconds = static_cast<int>(std::ceil(std::max(remaining, 0.0f)));
        if (Text* text = countText.Get()) text->SetText(seconds > 0 ? std::to_string(seconds) + " 秒后可关闭" : "奖励已到账");
        if (Button* button = closeBtn.Get()) button->GetGameObject()->SetActive(remaining <= 0);
    }
    Ref<Text> countText;
    Ref<Button> closeBtn;
};

class SimulatedAd final : public RewardVideoAd {
public:
    SimulatedAd(const SimulatedAdOptions& o, std::string reward) : options(o), rewardName(std::move(reward)) {}
    ~SimulatedAd() override { Dispose(); }

    std::string AdType() const override { return "RewardVideo"; }

    void Load(std::shared_ptr<RewardVideoLoadListener> listener) override {
        // The loaded flag stays false on this path, so a later Show is refused.
        if (options.mode == SimulatedAdMode::LoadFailure) {
            const int code = options.failureCode;
            const std::string message = options.failureMessage;
            OnWorker(line, [listener, code, message] { listener->OnError(code, message); });
            return;
        }
        const float delay = options.mode == SimulatedAdMode::Slow ? options.slowSeconds : 0.0f;
        std::weak_ptr<std::atomic<bool>> loadedFlag = loaded;
        OnWorker(line, [listener, loadedFlag] {
            // Set before the callbacks, so an ad reported as loaded already passes the check in
            // Show. If the ad was disposed of during the delay, none of this runs.
            if (auto flag = loadedFlag.lock()) flag->store(true);
            listener->OnRewardVideoCached();
            listener->OnRewardVideoAdLoad();
        }, delay);
    }

    void Show(std::shared_ptr<RewardVideoInteractionListener> listener) override {
        if (!loaded->load()) {
            Log::Warning("SimulatedRewardVideo: an ad that has not loaded cannot be shown");
            return;
        }
        const bool verifies = options.mode != SimulatedAdMode::Unverified;
        const std::string name = rewardName;
        // Captures copies and not the ad, because the overlay keeps it until the click. Its
        // callbacks share one worker to keep their order: complete, reward, close; an unverified
        // ad gives skipped, then close, with no reward call.
        auto finish = [line = line, listener, verifies, name] {
            OnWorker(line, [listener, verifies, name] {
                if (verifies) {
                    listener->OnVideoComplete();
                    listener->OnRewardVerify(true, 1, name, 0, "");
                } else {
                    listener->OnSkippedVideo();
                }
                listener->OnAdClose();
            });
        };
        OnWorker(line, [listener] { listener->OnAdShow(); });
        if (options.mode == SimulatedAdMode::Instant) {
            finish();
            return;
        }
        World& world = World::Current();
        GameObject* root = TemplateLoader::Instantiate(kOverlayTemplate);
        if (!root) {
            Log::Error(std::string("SimulatedRewardVideo: no template ") + kOverlayTemplate);
            // Without an overlay there is no button to end the ad, so the listener is told of the
            // error and the close here and does not wait forever.
            OnWorker(line, [listener] {
                listener->OnVideoError();
                listener->OnAdClose();
            });
            return;
        }
        world.DontDestroyOnLoad(root);
        auto* overlay = root->AddComponent<SimulatedVideoOverlay>();
        overlay->remaining = options.countdownSeconds;
        overlay->onClosed = finish;
        shown = overlay;
    }

    void Dispose() override {
        // The line is closed first, so nothing reaches the listener while the overlay is taken
        // down. Calling this again is harmless, which the destructor relies on after an explicit
        // Dispose.
        line->Dispose();
        if (SimulatedVideoOverlay* overlay = shown.Get(); overlay && World::HasCurrent())
            overlay->GetGameObject()->GetWorld().Destroy(overlay->GetGameObject());
        shown.Reset();
    }

private:
    SimulatedAdOptions options;
    std::string rewardName;
    std::shared_ptr<AdLine> line = std::make_shared<AdLine>();
    std::shared_ptr<std::atomic<bool>> loaded = std::make_shared<std::atomic<bool>>(false);
    Ref<SimulatedVideoOverlay> shown;
};

class SimulatedService final : public RewardVideoService {
public:
    explicit SimulatedService(const SimulatedAdOptions& o) : options(o) {}
    // The account settings are taken and kept to themselves: nothing of them reaches a log line.
    void Init(const MediaConfig&, const PrivacyConfig&) override {
        // In every other mode the service is ready before Init returns.
        if (options.mode != SimulatedAdMode::NeverInitialized) initialized.store(true);
    }
    bool IsInitialized() const override { return initialized.load(); }
    void RequestPermissionIfNecessary() override {}
    // The ad gets its own copy of the options, so it does not depend on the service staying alive.
    std::unique_ptr<RewardVideoAd> CreateAd(const RewardVideoRequest& request) override {
        return std::make_unique<SimulatedAd>(options, request.rewardName);
    }

private:
    SimulatedAdOptions options;
    std::atomic<bool> initialized{false};
};

}  // namespace

std::unique_ptr<RewardVideoService> MakeSimulatedRewardVideoService(const SimulatedAdOptions& options) {
    return std::make_unique<SimulatedService>(options);
}

}  // namespace Engine::Ads
