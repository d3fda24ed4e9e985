// Rewarded videos over the simulated service: every outcome it can give, the callbacks that arrive on its worker
// threads and are met on the main thread, and the payments that only the request asked for may make.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/UIRoot.h"
#include "game/GameModule.h"
#include "game/data/DataCache.h"
#include "game/interface/BattleUi.h"
#include "game/interface/ComponentProvider.h"
#include "game/services/AdManager.h"
#include "game/services/RewardedAdClient.h"
#include "game/ui/ToastClipBehaviour.h"
#include "game/ui/ToastManager.h"
#include "tests/support/Canvases.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace Korvane;
using namespace Korvane::Services;

// Drives the ad manager in a headless world through the modes of the simulated service and checks
// payments, completions, toasts and log lines. AdWorld writes the settings before it starts the
// manager, Ask sends a request whose two completions count into one Outcome, and StepUntil runs
// frames until the request has settled. The service answers from its own threads by the wall
// clock, so a test has to keep stepping and sleeping for an answer to be met on the main thread.
struct Outcome {
    int granted = 0;
    int notGranted = 0;
    bool onMainThread = true;
};

// Holds all that one ad test needs. The world is the first member, so it exists before the
// constructor's body writes settings and is still there while the destructor's body resets the
// shared state.
class AdWorld {
public:
    /// settings runs on the new world before the service starts.
    explicit AdWorld(const std::string& mode, const std::function<void()>& settings = {}) {
        Engine::Settings::SetString("AdMode", mode);
        // The overlay tests depend on these 3 seconds: they look at the countdown after 1.5 and
        // again after 3.5.
        Engine::Settings::SetFloat("AdCountdownSeconds", 3);
        Engine::Settings::SetFloat("AdSlowSeconds", 0.05f);
        // Runs after the defaults above, so a test can override them, and before Initialize.
        if (settings) settings();
        RegisterGameComponents();
        DataCache::Instance()->LoadData();
        Testing::MakeUpperCanvas(world.World());
        ads = AdManager::Instance();
        ads->Initialize();
        world.Step();
    }
    // The registration binds the facade and the centres process-wide, and the toasts' texts make the language
    // table: later tests expect none of them.
    ~AdWorld() {
        UIFrameWork::UIRoot::Release();
        BattleUi::Reset();
        ComponentProvider::Reset();
    }
    // The returned callback keeps this and a reference to the counter, so the AdWorld must outlive
    // any request still waiting.
    AdManager::Completion Count(int& counter) {
        return [this, &counter] {
            ++counter;
            // The flag only ever goes to false, so one call on a wrong thread is not hidden by
            // later correct ones.
            if (std::this_thread::get_id() != mainThread) outcome.onMainThread = false;
        };
    }
    void Ask(int coin, int diamond, const Engine::Object* asker = nullptr) {
        ads->TryGetReward(coin, diamond, Count(outcome.granted), Count(outcome.notGranted), asker);
    }
    /// Steps frames (sleeping a little, as the service's threads run on the wall clock) until pred holds.
    bool StepUntil(const std::function<bool()>& pred, double frameSeconds = 10) {
        // Two limits apply: 10 seconds of wall clock, and frameSeconds * 60 frames. The default of
        // 10 gives 600 frames, whose sleeps alone take at least 0.18 s, more than the 0.05 s set
        // for the slow mode.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int frames = 0; frames < frameSeconds * 60 && std::chrono::steady_clock::now() < giveUp; ++frames) {
            if (pred()) return true;
            world.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        // The loop tests before it steps, so the last step's effect still needs this check.
        return pred();
    }
    bool Settled() { return !ads->IsPending(); }
    // Looked up afresh on each call and null while no video shows, so the helpers below check it
    // before going further.
    Engine::GameObject* Overlay() { return world.World().Find("SimulatedVideo"); }
    Engine::Button* CloseButton() {
        Engine::GameObject* o = Overlay();
        Engine::Transform* t = o ? o->GetTransform()->Find("Video/CloseBtn") : nullptr;
        return t ? t->GetGameObject()->GetComponent<Engine::Button>() : nullptr;
    }
    // Gives an empty string when there is no overlay or no countdown under it.
    std::string Countdown() {
        Engine::GameObject* o = Overlay();
        Engine::Transform* t = o ? o->GetTransform()->Find("Video/Countdown") : nullptr;
        return t ? t->GetGameObject()->GetComponent<Engine::Text>()->GetText() : "";
    }
    std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        for (ToastClipBehaviour* t : ToastManager::Instance()->ActiveClips()) texts.push_back(t->Content()->GetText());
        return texts;
    }
    PlayerInfo& Player() { return DataCache::Instance()->PlayerInfo; }

    Testing::HeadlessWorld world;
    AdManager* ads = nullptr;
    Outcome outcome;
    // Taken while the AdWorld is being built, on the thread that runs the test and steps the
    // world.
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST(AdManager, EachOutcomeOfTheServicePaysOnlyAVerifiedVideoOnTheMainThread) {
    struct Case {
        const char* mode;
        bool overlay;     // a video is shown and closed by its button
        bool granted;
        const char* logLine;  // a line the outcome writes
    };
    // Each row pairs a mode with what must follow. The slow row's line says that loading finished
    // off the main thread, so the later thread check covers a real hand-over.
    for (const Case& c : {Case{"instant", false, true, "[Engine::AD] RewardVideo OnRewardVerify rewardVerify: True"},
                          Case{"video", true, true, "[Engine::AD] Init Complete"},
                          Case{"slow", true, true, "素材 Load 完毕! ad != null: True Thread On MainThread: False"},
                          Case{"unverified", true, false, "AdManager: the video was not rewarded"},
                          Case{"load_failure", false, false, "加载激励视频错误! 错误 code: 40004 message: no ad to show"},
                          Case{"never_initialized", false, false,
                               "[Engine::AD] the ad service did not initialise; no video"}}) {
        SCOPED_TRACE(c.mode);
        AdWorld w(c.mode);
        const int coins = w.Player().Coin, diamonds = w.Player().Diamond;
        w.Ask(10, 2);
        // The request counts as pending at once, before a frame has run.
        EXPECT_TRUE(w.ads->IsPending());
        if (c.overlay) {
            ASSERT_TRUE(w.StepUntil([&] { return w.Overlay() != nullptr; })) << "the video shows";
            // 1.5 of the 3 seconds are left, and the label shows them rounded up to 2.
            w.world.Advance(1.5);
            EXPECT_EQ(w.Countdown(), "2 秒后可关闭");
            EXPECT_FALSE(w.CloseButton()->GetGameObject()->ActiveInHierarchy()) << "no skipping mid-countdown";
            EXPECT_TRUE(w.ads->IsPending());
            // 3.5 seconds have now passed, more than the countdown, so the button must be there to
            // press.
            w.world.Advance(2);
            ASSERT_TRUE(w.CloseButton()->GetGameObject()->ActiveInHierarchy());
            w.CloseButton()->Press();
        }
        ASSERT_TRUE(w.StepUntil([&] { return w.Settled(); })) << "an outcome came";
        // Two more frames let a second callback or an overlay left standing show itself before the
        // counts are read.
        w.world.Step(2);
        EXPECT_EQ(w.Overlay(), nullptr);
        EXPECT_EQ(w.outcome.granted, c.granted ? 1 : 0);
        // Exactly one of the two completions runs for a request, and it runs once.
        EXPECT_EQ(w.outcome.notGranted, c.granted ? 0 : 1);
        EXPECT_TRUE(w.outcome.onMainThread) << "the worker's callbacks were handed to the main thread";
        EXPECT_EQ(w.Player().Coin, coins + (c.granted ? 10 : 0));
        EXPECT_EQ(w.Player().Diamond, diamonds + (c.granted ? 2 : 0));
        // The coin toast comes before the diamond toast, and an outcome that pays nothing shows
        // none.
        const std::vector<std::string> toasts = c.granted ? std::vector<std::string>{"金币 10", "钻石 2"}
                                                          : std::vector<std::string>{};
        EXPECT_EQ(w.Toasts(), toasts);
        EXPECT_TRUE(w.world.Log().ContainsSubstring(c.logLine));
        for (const auto& entry : w.world.Log().Entries())
            EXPECT_NE(entry.level, Engine::LogLevel::Error) << "ordinary ad events are not errors: " << entry.text;
    }
}

TEST(AdManager, OnlyTheWaitingRequestIsPaidAndOnlyOnce) {
    AdWorld w("instant");
    const int coins = w.Player().Coin;

    // An outcome with nothing waiting (a late or repeated one) pays nothing and tells nobody.
    w.ads->OnRewardEnd(1, true);
    // Neither number belongs to a waiting request, so an outcome of true must not be enough to
    // pay.
    w.ads->OnRewardEnd(77, true);
    w.world.Step(2);
    EXPECT_EQ(w.Player().Coin, coins);
    EXPECT_TRUE(w.Toasts().empty());

    // A second request replaces the first: the first hears "not granted", the second is paid once.
    w.Ask(10, 1);
    // Asked before any frame has run, so the first request is still waiting when this one takes
    // its place.
    w.Ask(30, 3);
    ASSERT_TRUE(w.StepUntil([&] { return w.Settled(); }));
    // The extra frames give an outcome of the replaced request time to arrive. If it were paid
    // too, the coins would rise by 40 and not 30.
    w.world.Step(5);
    EXPECT_EQ(w.outcome.notGranted, 1);
    EXPECT_EQ(w.outcome.granted, 1);
    EXPECT_EQ(w.Player().Coin, coins + 30);

    // The screen that asked is gone when the outcome comes: nothing is paid.
    Engine::GameObject* screen = w.world.World().CreateGameObject("Asker");
    w.Ask(50, 5, screen);
    // The asker goes before a frame has run, so the outcome can only be met after its screen is
    // gone.
    w.world.World().Destroy(screen);
    ASSERT_TRUE(w.StepUntil([&] { return w.Settled(); }));
    // Still the 30 from before: the 50 were not added, and the granted count stays at 1.
    EXPECT_EQ(w.Player().Coin, coins + 30);
    EXPECT_EQ(w.outcome.granted, 1);
}

TEST(AdManager, TheAccountSecretsNeverReachTheLog) {
    const std::string key = "K3yOfTheAccount0123456789abcdefK3yOfTheAccount0123456789abcdef99";
    const std::string client = "clientidofaccount9";
    // A paid video, a failed load and a failed start take different paths, each with log lines of
    // its own.
    for (const char* mode : {"instant", "load_failure", "never_initialized"}) {
        AdWorld w(mode, [&] {
            Engine::Settings::SetString("AdMediaKey", key);
            Engine::Settings::SetString("AdClientId", client);
            Engine::Settings::SetString("AdMediaId", "7654321");
        });
        w.Ask(1, 1);
        ASSERT_TRUE(w.StepUntil([&] { return w.Settled(); })) << mode;
        // With an empty log the loop below would check nothing and still pass.
        ASSERT_FALSE(w.world.Log().Entries().empty());
        for (const auto& entry : w.world.Log().Entries()) {
            EXPECT_EQ(entry.text.find(key), std::string::npos) << entry.text;
            EXPECT_EQ(entry.text.find(client), std::string::npos) << entry.text;
            EXPECT_EQ(entry.text.find("7654321"), std::string::npos) << entry.text;
        }
    }
}

}  // namespace
