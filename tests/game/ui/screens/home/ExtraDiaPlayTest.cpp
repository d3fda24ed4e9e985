// The extra diamonds chest in the whole game, against the real time server: opened from the home overlay by a
// finger, it offers four hours' reward for a video, five times a day by the server's date. A granted video pays
// once and counts one; cancel, close, or a video that fails change nothing; without a server date the chest is
// refused. Set MIRELO_PLAY_SHOTS=<folder> to keep extra-dia.png.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/input/KeyInput.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Settings.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/IViewControllerCenter.h"
#include "game/services/AdManager.h"
#include "game/services/HttpManager.h"
#include "game/ui/KeyboardShortcuts.h"
#include "game/ui/ToastClipBehaviour.h"
#include "game/ui/ToastManager.h"
#include "game/ui/UiEvents.h"
#include "game/ui/screens/home/ExtraDiaView.h"
#include "game/ui/screens/home/HomeViewController.h"
#include "tests/support/Shots.h"
#include "tests/game/autoplay/PlayWorld.h"
#include "tests/game/services/TimeServerProcess.h"

namespace {

using namespace PlayTesting;
using namespace Korvane::Services;

class ExtraDiaPlayTest : public PlayTest {
protected:
    /// The game at home (the person left the title, not yet the overlay) on this clock and ad mode, once the
    /// start-up's time request was answered or failed.
    void Start(const std::string& apiUrl, const std::string& adMode = "instant") {
        Engine::Settings::SetString("ApiUrl", apiUrl);
        Engine::Settings::SetString("AdMode", adMode);
        Engine::Settings::SetFloat("AdCountdownSeconds", 3);
        Boot(0, false, true);
        ASSERT_TRUE(WaitFor([&] {
            return (HttpManager::HasInstance() && HttpManager::Instance()->KnownServerNow()) ||
                   world.Log().ContainsSubstring("Get get_time error: ");
        })) << "the start-up asked the clock";
        world.Step(2);
    }
    bool WaitFor(const std::function<bool()>& pred) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!pred() && std::chrono::steady_clock::now() < giveUp) {
            world.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return pred();
    }
    ExtraDiaView* View() {
        ExtraDiaView* v = W().FindObjectOfType<ExtraDiaView>();
        return v && !v->GetGameObject()->IsDoomed() ? v : nullptr;
    }
    HomeView* Home() { return W().FindObjectOfType<HomeView>(); }
    /// The hub's reward button, then the wait for the server's date: the chest open, or refused.
    ExtraDiaView* Open() {
        const int refusals = world.Log().Count("OfflineCheck: no server time; the chest is refused");
        EXPECT_TRUE(Tap(Home()->RewardBtn()));
        WaitFor([&] { return View() || world.Log().Count("OfflineCheck: no server time; the chest is refused") > refusals; });
        world.Step(2);
        return View();
    }
    /// The get button's press, and the wait for the video's own outcome: the chest gone or the refusal in.
    void PressGet() {
        const int refusals = world.Log().Count("AdManager: the video was not rewarded");
        ASSERT_TRUE(Tap(View()->GetBtn()));
        if (Engine::Settings::GetString("AdMode", "") == "unverified") {
            ASSERT_TRUE(WaitFor([&] { return W().Find("SimulatedVideo") != nullptr; }));
            world.Advance(3.5);
            Engine::GameObject* close = W().Find("SimulatedVideo/Video/CloseBtn");
            ASSERT_NE(close, nullptr);
            ASSERT_TRUE(Tap(close->GetComponent<Engine::Button>()));
        }
        WaitFor([&] {
            return !AdManager::Instance()->IsPending() &&
                   (View() == nullptr || world.Log().Count("AdManager: the video was not rewarded") > refusals);
        });
        world.Step(3);
    }
    std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        for (Korvane::ToastClipBehaviour* t : Korvane::ToastManager::Instance()->ActiveClips())
            texts.push_back(t->Content()->GetText());
        return texts;
    }
    /// Today's counter as the chest found it on a first opening, then set to left.
    void SetLeftToday(int left) {
        ASSERT_NE(Open(), nullptr);
        ASSERT_TRUE(Tap(View()->QuitBtn()));
        ASSERT_EQ(View(), nullptr);
        Engine::Settings::SetInt("TodayCount", left);
    }
    static int Left() { return Engine::Settings::GetInt("TodayCount", -1); }

    Testing::TimeServerProcess server;
};

TEST_F(ExtraDiaPlayTest, ANewDayOffersFiveChestsAndAGrantedVideoPaysOnceAndCountsOne) {
    ASSERT_TRUE(server.Running());
    // Last refilled on another date, with two left then: today starts again at five.
    Engine::Settings::SetInt("Day", 20200101);
    Engine::Settings::SetInt("TodayCount", 2);
    Start(server.ApiUrl());
    ExtraDiaView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CountText()->GetText(), "5/5");
    EXPECT_EQ(Left(), 5);
    EXPECT_NE(Engine::Settings::GetInt("Day", 0), 20200101);
    const auto [coin, diamond] = Data().PreviewOfflineReward(4);
    ASSERT_GT(coin, 0);
    EXPECT_EQ(view->CoinText()->GetText(), std::to_string(coin)) << "four hours' offline reward";
    EXPECT_EQ(view->DiamondText()->GetText(), std::to_string(diamond));
    EXPECT_TRUE(view->GetBtn()->IsInteractable());

    const int coins = Data().PlayerInfo.Coin, diamonds = Data().PlayerInfo.Diamond;
    // A double click's second press in the same frame acts on nothing.
    Korvane::UiEvents::RewardGet.Raise();
    PressGet();
    EXPECT_EQ(View(), nullptr) << "a granted video closes the chest";
    EXPECT_EQ(Data().PlayerInfo.Coin, coins + coin);
    EXPECT_EQ(Data().PlayerInfo.Diamond, diamonds + diamond);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"金币 " + std::to_string(coin), "钻石 " + std::to_string(diamond)}));
    EXPECT_EQ(Left(), 4);
    EXPECT_FALSE(world.Log().ContainsSubstring("a new video request replaces")) << "one video for one chest";
    Data().LoadData();
    EXPECT_EQ(Data().PlayerInfo.Coin, coins + coin) << "paid into the progress file";

    view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CountText()->GetText(), "4/5");
    EXPECT_EQ(Left(), 4);
}

TEST_F(ExtraDiaPlayTest, WithNoneLeftTheChestOpensWithItsGetButtonOff) {
    ASSERT_TRUE(server.Running());
    Start(server.ApiUrl());
    SetLeftToday(0);
    ExtraDiaView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CountText()->GetText(), "0/5");
    EXPECT_FALSE(view->GetBtn()->IsInteractable());
    // Posted anyway, the press asks for no video.
    const int coins = Data().PlayerInfo.Coin;
    Korvane::UiEvents::RewardGet.Raise();
    world.Step(3);
    EXPECT_FALSE(AdManager::HasInstance() && AdManager::Instance()->IsPending());
    EXPECT_EQ(Data().PlayerInfo.Coin, coins);
    EXPECT_EQ(Left(), 0);
    EXPECT_NE(View(), nullptr);
}

TEST_F(ExtraDiaPlayTest, CancelAndCloseLeaveEverythingAsItWas) {
    ASSERT_TRUE(server.Running());
    Start(server.ApiUrl());
    SetLeftToday(3);
    Korvane::KeyboardShortcuts::Instance();
    for (const char* way : {"cancel", "close", "esc"}) {
        SCOPED_TRACE(way);
        ExtraDiaView* view = Open();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->CountText()->GetText(), "3/5");
        const int coins = Data().PlayerInfo.Coin, diamonds = Data().PlayerInfo.Diamond;
        if (std::string(way) == "cancel") {
            ASSERT_TRUE(Tap(view->QuitBtn()));
        } else if (std::string(way) == "esc") {
            Engine::ScriptedKeys(W()).Press(Engine::Key::Escape);  // as the close button would
            world.Step(3);
        } else {
            auto centre = Engine::ScriptedInput::CentreOf(view->CloseBtn()->GetGameObject());
            ASSERT_TRUE(centre);
            Engine::ScriptedInput(W()).Tap(*centre);
            world.Step(2);
        }
        EXPECT_EQ(View(), nullptr);
        EXPECT_EQ(Data().PlayerInfo.Coin, coins);
        EXPECT_EQ(Data().PlayerInfo.Diamond, diamonds);
        EXPECT_EQ(Left(), 3);
        EXPECT_TRUE(Toasts().empty());
    }
    // Closing what is not open changes nothing either.
    Korvane::UiEvents::RewardClose.Raise();
    world.Step(2);
    EXPECT_EQ(Left(), 3);
}

TEST_F(ExtraDiaPlayTest, AVideoThatFailsPaysNothingAndTheChestStaysUsable) {
    ASSERT_TRUE(server.Running());
    bool first = true;
    for (const char* mode : {"load_failure", "unverified"}) {
        SCOPED_TRACE(mode);
        if (!first) {
            world.Restart();
            RegisterGameComponents();
            log.clear();
            world.Log().Clear();
        }
        first = false;
        Start(server.ApiUrl(), mode);
        SetLeftToday(5);
        ASSERT_NE(Open(), nullptr);
        const int coins = Data().PlayerInfo.Coin, diamonds = Data().PlayerInfo.Diamond;
        PressGet();
        ASSERT_NE(View(), nullptr) << "the chest stays open";
        EXPECT_EQ(Data().PlayerInfo.Coin, coins);
        EXPECT_EQ(Data().PlayerInfo.Diamond, diamonds);
        EXPECT_EQ(Left(), 5);
        EXPECT_EQ(View()->CountText()->GetText(), "5/5");
        EXPECT_TRUE(View()->GetBtn()->IsInteractable());
        // Usable: the get button asks again, and cancel still closes.
        PressGet();
        EXPECT_EQ(world.Log().Count("AdManager: the video was not rewarded"), 2);
        ASSERT_TRUE(Tap(View()->QuitBtn()));
        EXPECT_EQ(View(), nullptr);
        EXPECT_EQ(Left(), 5);
    }
}

TEST_F(ExtraDiaPlayTest, AnotherScreensGrantedVideoNeitherCountsAgainstTheChestNorClosesIt) {
    ASSERT_TRUE(server.Running());
    Start(server.ApiUrl());
    SetLeftToday(5);
    ASSERT_NE(Open(), nullptr);
    // A video asked for elsewhere (as the offline screen's double collect does) with its own completion.
    bool theirs = false;
    AdManager::Instance()->TryGetReward(10, 1, [&] { theirs = true; });
    ASSERT_TRUE(WaitFor([&] { return theirs; }));
    world.Step(3);
    EXPECT_NE(View(), nullptr) << "the chest is not closed by a video it did not ask for";
    EXPECT_EQ(Left(), 5);
    ASSERT_TRUE(Tap(View()->QuitBtn()));
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(View()->CountText()->GetText(), "5/5");
}

TEST_F(ExtraDiaPlayTest, WithoutAServerDateTheChestIsRefusedWithAToast) {
    Engine::Settings::SetInt("Day", 20200101);
    Engine::Settings::SetInt("TodayCount", 2);
    Start(Testing::TimeServerProcess::ClosedApiUrl());
    EXPECT_EQ(Open(), nullptr);
    EXPECT_TRUE(world.Log().ContainsSubstring("no server date, so the extra diamonds chest is refused"));
    EXPECT_EQ(Toasts(), std::vector<std::string>{"网络异常,宝箱暂时无法领取"});
    EXPECT_EQ(Engine::Settings::GetInt("Day", 0), 20200101) << "no refill without a date";
    EXPECT_EQ(Left(), 2);
}

class ExtraDiaShot : public ExtraDiaPlayTest {
protected:
    void SetUp() override { Engine::Screen::SetSize(Width, Height); }
    void TearDown() override { Engine::Screen::Reset(); }
    static constexpr int Width = 360, Height = 640;
};

TEST_F(ExtraDiaShot, TheChestOverTheHomeOverlay) {
    ASSERT_TRUE(server.Running());
    Start(server.ApiUrl());
    ASSERT_NE(Open(), nullptr);
    world.Advance(1.5);
    auto device = Testing::RenderShot(W(), Width, Height, "extra-dia.png");
    ASSERT_NE(device, nullptr);
    // The get button is gold right of its label, the cancel button leaf green.
    const float scale = static_cast<float>(Width) / 720.0f;
    const Engine::Color get =
        device->ScreenPixel(*Engine::ScriptedInput::CentreOf(View()->GetBtn()->GetGameObject()) + Engine::Vector2{126 * scale, 0});
    EXPECT_TRUE(get.r > 0.8f && get.g > 0.6f && get.b < 0.45f) << get.r << " " << get.g << " " << get.b;
    const Engine::Color cancel =
        device->ScreenPixel(*Engine::ScriptedInput::CentreOf(View()->QuitBtn()->GetGameObject()) + Engine::Vector2{-80 * scale, 0});
    EXPECT_TRUE(cancel.g > cancel.r && cancel.g > cancel.b) << cancel.r << " " << cancel.g << " " << cancel.b;
}

}  // namespace
