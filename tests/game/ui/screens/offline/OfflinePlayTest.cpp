// The offline reward screen in the whole game, against the real time server: a save last online 3.5 hours ago
// is offered its reward at start-up, collected once by a finger (or doubled for a video, or closed), and the
// next start offers it again only when it was not taken. Set MIRELO_PLAY_SHOTS=<folder> to keep offline.png
// and offline-video.png.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/input/ScriptedInput.h"
#include "engine/platform/Settings.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/AdManager.h"
#include "game/services/HttpManager.h"
#include "game/services/OfflineCheck.h"
#include "game/services/OnlineTimeKeeper.h"
#include "game/ui/ToastClipBehaviour.h"
#include "game/ui/ToastManager.h"
#include "game/ui/UiEvents.h"
#include "game/ui/screens/offline/OfflineView.h"
#include "tests/support/Shots.h"
#include "tests/game/autoplay/PlayWorld.h"
#include "tests/game/services/TimeServerProcess.h"

namespace {

using namespace PlayTesting;
using namespace Korvane::Services;

class OfflinePlayTest : public PlayTest {
protected:
    /// Starts the game on the time server (its ApiUrl and the ad mode set first) and steps until the start-up's
    /// time request was answered or failed. A start after the first quits the previous run first, as a person
    /// does: leaving the game renews the moment unless an offline reward waits.
    void Start(const std::string& apiUrl, const std::string& adMode = "instant") {
        if (booted) {
            world.Restart();
            RegisterGameComponents();
        }
        booted = true;
        Engine::Settings::SetString("ApiUrl", apiUrl);
        Engine::Settings::SetString("AdMode", adMode);
        Engine::Settings::SetFloat("AdCountdownSeconds", 3);
        log.clear();
        world.Log().Clear();
        Boot(0, false);
        ASSERT_TRUE(WaitFor([&] {
            return (HttpManager::HasInstance() && HttpManager::Instance()->KnownServerNow()) ||
                   world.Log().ContainsSubstring("Get get_time error: ");
        })) << "the start-up asked the clock";
        world.Step(2);
    }
    /// A save whose last online moment lies ago back (set in a run on the plain server), then a start on it.
    void StartAway(const std::string& apiUrl, std::chrono::seconds ago, const std::string& adMode = "instant") {
        Start(server.ApiUrl());
        OnlineTimeKeeper::Instance()->Hold(true);  // the quit below must keep the moment set here
        // The tutorial's guides, read: the battle's first turn would open them over the offline screen.
        Data().PlayerInfo.ReadGuide = {3001, 3002, 3003};
        Data().UpdateOnlineTime(FormatServerTime(DeviceUtcNow() - ago));
        lastSet = Data().PlayerInfo.LastOnlineTime;
        Start(apiUrl, adMode);
    }
    bool WaitFor(const std::function<bool()>& pred) {
        // Generous: a sanitizer build on a loaded machine answers slowly, and this is a guard, not a timing.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!pred() && std::chrono::steady_clock::now() < giveUp) {
            world.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return pred();
    }
    OfflineView* View() {
        OfflineView* v = W().FindObjectOfType<OfflineView>();
        return v && !v->GetGameObject()->IsDoomed() ? v : nullptr;
    }
    bool TapClose() {
        OfflineView* v = View();
        auto centre = v ? Engine::ScriptedInput::CentreOf(v->CloseBtn()->GetGameObject()) : std::nullopt;
        if (!centre) return false;
        Engine::ScriptedInput(W()).Tap(*centre);
        world.Step(2);
        return true;
    }
    std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        for (Korvane::ToastClipBehaviour* t : Korvane::ToastManager::Instance()->ActiveClips())
            texts.push_back(t->Content()->GetText());
        return texts;
    }
    static bool IsNow(const std::optional<std::string>& text) {
        const auto t = text ? ParseServerTime(*text) : std::nullopt;
        return t && std::abs((*t - DeviceUtcNow()).count()) <= 5;
    }

    Testing::TimeServerProcess server;
    std::optional<std::string> lastSet;
    bool booted = false;
};

TEST_F(OfflinePlayTest, ThreeAndAHalfHoursAwayAreOfferedAndTakenOnceByEachWayOut) {
    ASSERT_TRUE(server.Running());
    struct Case {
        const char* name;
        const char* adMode;
        const char* press;  // "single", "double" or "close"
        int paidTimes;      // the single reward, this many times
        bool closes;
        bool offeredAgain;  // at the next start
    };
    for (const Case& c : {Case{"single", "instant", "single", 1, true, false},
                          Case{"double, video granted", "instant", "double", 2, true, false},
                          Case{"double, video fails to load", "load_failure", "double", 0, false, true},
                          Case{"double, video closed unverified", "unverified", "double", 0, false, true},
                          Case{"close", "instant", "close", 0, true, true}}) {
        SCOPED_TRACE(c.name);
        StartAway(server.ApiUrl(), std::chrono::minutes(210), c.adMode);
        OfflineView* view = View();
        ASSERT_NE(view, nullptr) << "3.5 hours away are offered";
        EXPECT_EQ(view->DurationText()->GetText(), "4/24小时");
        const auto [coin, diamond] = Data().PreviewOfflineReward(3.5f);
        ASSERT_GT(coin, 0);
        EXPECT_EQ(view->CoinText()->GetText(), std::to_string(coin));
        EXPECT_EQ(view->DiamondText()->GetText(), std::to_string(diamond));
        const int coins = Data().PlayerInfo.Coin, diamonds = Data().PlayerInfo.Diamond;
        EXPECT_TRUE(world.Log().ContainsSubstring("HttpManager: the clock is the time service at " + server.ApiUrl()));

        if (std::string(c.press) == "close") {
            ASSERT_TRUE(TapClose());
        } else {
            const int refusals = world.Log().Count("AdManager: the video was not rewarded");
            ASSERT_TRUE(Tap(std::string(c.press) == "single" ? view->SingleBtn() : view->DoubleBtn()));
            // A second press in one frame, as a double click gives: it acts on nothing.
            Korvane::UiEvents::OfflineReward.Raise(std::string(c.press) == "single" ? 1 : 2);
            Korvane::UiEvents::OfflineReward.Raise(std::string(c.press) == "single" ? 1 : 2);
            if (std::string(c.adMode) == "unverified") {
                ASSERT_TRUE(WaitFor([&] { return W().Find("SimulatedVideo") != nullptr; }));
                world.Advance(3.5);
                Engine::GameObject* close = W().Find("SimulatedVideo/Video/CloseBtn");
                ASSERT_NE(close, nullptr);
                ASSERT_TRUE(Tap(close->GetComponent<Engine::Button>()));
            }
            // The press is a UI event delivered in a later frame, and the video's answer comes from a worker
            // thread: wait for the outcome itself (the screen gone, or the refusal in), not just for no request.
            ASSERT_TRUE(WaitFor([&] {
                return !AdManager::Instance()->IsPending() &&
                       (View() == nullptr || world.Log().Count("AdManager: the video was not rewarded") > refusals);
            })) << "the video's outcome came in";
        }
        world.Step(3);
        EXPECT_EQ(View() == nullptr, c.closes);
        EXPECT_EQ(Data().PlayerInfo.Coin, coins + c.paidTimes * coin);
        EXPECT_EQ(Data().PlayerInfo.Diamond, diamonds + c.paidTimes * diamond);
        if (c.paidTimes > 0) {
            const std::vector<std::string> toasts = {"金币 " + std::to_string(c.paidTimes * coin),
                                                     "钻石 " + std::to_string(c.paidTimes * diamond)};
            EXPECT_EQ(Toasts(), toasts);
            EXPECT_TRUE(IsNow(Data().PlayerInfo.LastOnlineTime)) << "the away time restarts now";
        } else {
            EXPECT_TRUE(Toasts().empty());
            EXPECT_EQ(Data().PlayerInfo.LastOnlineTime, lastSet);
        }
        if (!c.closes) {
            // The screen stays usable: a single collect still works after the failed video.
            ASSERT_TRUE(Tap(View()->SingleBtn()));
            world.Step(2);
            EXPECT_EQ(View(), nullptr);
            EXPECT_EQ(Data().PlayerInfo.Coin, coins + coin);
            continue;
        }
        Start(server.ApiUrl(), c.adMode);
        EXPECT_EQ(View() != nullptr, c.offeredAgain);
        if (c.offeredAgain) {
            EXPECT_EQ(View()->DurationText()->GetText(), "4/24小时");
        }
    }
}

TEST_F(OfflinePlayTest, AClockThatCannotBeTrustedOffersNothingAndStoresNothing) {
    ASSERT_TRUE(server.Running());
    Testing::TimeServerProcess ahead({"--offset", "30"});
    ASSERT_TRUE(ahead.Running());
    struct Case {
        const char* name;
        std::string apiUrl;
        const char* logLine;
    };
    for (const Case& c : {Case{"nothing listens", Testing::TimeServerProcess::ClosedApiUrl(), "Get get_time error: "},
                          Case{"the server runs 30 s ahead", ahead.ApiUrl(), "s ahead of this device's"}}) {
        SCOPED_TRACE(c.name);
        StartAway(c.apiUrl, std::chrono::hours(5));
        EXPECT_TRUE(world.Log().ContainsSubstring(c.logLine));
        EXPECT_EQ(View(), nullptr);
        EXPECT_EQ(Data().PlayerInfo.LastOnlineTime, lastSet);
        // The start-up went on to the battle.
        EXPECT_TRUE(PlayUntil([] { return Korvane::GameLogicController::CurMode() == 1; }, 20));
        EXPECT_EQ(Data().PlayerInfo.LastOnlineTime, lastSet);
        auto chest = OfflineCheck::TryGetDailyAward();
        ASSERT_TRUE(WaitFor([&] { return chest.IsCompleted(); }));
        EXPECT_EQ(chest.Result().has_value(), std::string(c.name) != "nothing listens") << "no server date, no chest";
    }
}

class OfflineShot : public OfflinePlayTest {
protected:
    void SetUp() override { Engine::Screen::SetSize(Width, Height); }
    void TearDown() override { Engine::Screen::Reset(); }

    /// Renders the frame, keeps it when asked to, and returns the colour on the single collect's face, left of
    /// its label.
    Engine::Color Shoot(const std::string& name, Engine::GameObject* single) {
        auto device = Testing::RenderShot(W(), Width, Height, name);
        if (!device) return {};
        const float scale = static_cast<float>(Width) / 720.0f;
        return device->ScreenPixel(*Engine::ScriptedInput::CentreOf(single) + Engine::Vector2{-80 * scale, 0});
    }
    static constexpr int Width = 360, Height = 640;
};

TEST_F(OfflineShot, TheOfflineScreenAndTheVideoMidCountdown) {
    ASSERT_TRUE(server.Running());
    StartAway(server.ApiUrl(), std::chrono::minutes(210), "video");
    ASSERT_NE(View(), nullptr);
    world.Advance(1.5);  // the banner has gone
    // The single collect is gold, left of centre at the panel's foot.
    Engine::GameObject* singleBtn = View()->SingleBtn()->GetGameObject();
    const Engine::Color single = Shoot("offline.png", singleBtn);
    EXPECT_TRUE(single.r > 0.8f && single.g > 0.6f && single.b < 0.45f) << single.r << " " << single.g << " " << single.b;

    ASSERT_TRUE(Tap(View()->DoubleBtn()));
    ASSERT_TRUE(WaitFor([&] { return W().Find("SimulatedVideo") != nullptr; }));
    world.Advance(1.2);
    // Mid-countdown the video covers the screen: no gold button shows through.
    const Engine::Color covered = Shoot("offline-video.png", singleBtn);
    EXPECT_FALSE(covered.r > 0.8f && covered.g > 0.6f && covered.b < 0.45f);
}

}  // namespace
