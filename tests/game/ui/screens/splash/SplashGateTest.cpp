// The start-up gate on the shipped splash scene: the title animation, the bootstrap it starts, every notice the
// compliance service can bring and its buttons, and the sign-in failures, each played with the simulated store
// the settings choose. The splash drawn headless: set MIRELO_PLAY_SHOTS=<folder> to keep splash-*.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/store/SimulatedStore.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/GameModule.h"
#include "game/gate/PlatformBootstrap.h"
#include "framework/core/UIRoot.h"
#include "game/interface/BattleUi.h"
#include "game/interface/ComponentProvider.h"
#include "game/ui/screens/splash/PrincipleView.h"
#include "game/ui/screens/splash/SplashAnima.h"
#include "engine/platform/Settings.h"
#include "tests/support/Shots.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace Korvane;

constexpr const char* SecretToken = "Zq7RcVt2WmXa9Lp4Ks1DbHn6Ej8Fy3Gu5Ni0Ow2Pk";

class SplashGateTest : public ::testing::Test {
protected:
    SplashGateTest() { RegisterGameComponents(); }
    // The registration binds the battle centres process-wide, and the scenes make the language table (the game
    // scene the whole UI root): later tests expect none of them.
    ~SplashGateTest() override {
        UIFrameWork::UIRoot::Release();
        BattleUi::Reset();
        ComponentProvider::Reset();
    }

    Engine::World& W() { return world.World(); }
    Engine::SettingsStore& Settings() { return W().Settings(); }

    void LoadSplash() {
        ASSERT_TRUE(W().LoadSceneNow(0));
        ASSERT_EQ(W().ActiveSceneName(), "Splash");
        splash = W().FindObjectOfType<SplashAnima>(true);
        ASSERT_NE(splash, nullptr);
        world.Step();
    }
    SplashAnima* Splash() { return splash.Get(); }
    PlatformBootstrap* Bootstrap() {
        Engine::GameObject* go = W().Find(PlatformBootstrap::ObjectName);
        return go ? go->GetComponent<PlatformBootstrap>() : nullptr;
    }
    int GameLoads() { return world.Log().Count("Scene loaded: Game"); }
    bool Shown(Engine::GameObject* go) { return go && go->ActiveInHierarchy(); }
    bool Shown(Engine::Component* c) { return c && Shown(c->GetGameObject()); }
    bool NoticeUp() { return Splash() && Shown(Splash()->Notice()); }
    /// Plays on until the notice is up; false after seconds of game time without one.
    bool AwaitNotice(double seconds = 10) {
        return world.StepUntil([&] { return NoticeUp(); }, static_cast<int>(seconds * 60));
    }
    bool AwaitGame(double seconds = 10) {
        return world.StepUntil([&] { return W().ActiveSceneName() == "Game"; }, static_cast<int>(seconds * 60));
    }
    /// Queues taps on the button as a finger would (all in one frame) and lets two frames run.
    bool Tap(Engine::Button* button, int times = 1) {
        if (!Shown(button)) return false;
        auto centre = Engine::ScriptedInput::CentreOf(button->GetGameObject());
        if (!centre) return false;
        for (int i = 0; i < times; ++i) Engine::ScriptedInput(W()).Tap(*centre);
        world.Step(2);
        return true;
    }
    int Sessions() { return dynamic_cast<Engine::Store::SimulatedCompliance&>(Engine::Store::Compliance(W())).Sessions(); }

    Testing::HeadlessWorld world;
    Engine::Ref<SplashAnima> splash;
};

TEST_F(SplashGateTest, TheTitleAnimatesForFiveSecondsThenTheDefaultPlayerGoesStraightIntoTheGame) {
    LoadSplash();
    Engine::CanvasGroup* group = Splash()->GetComponent<Engine::CanvasGroup>();
    Engine::Text* cn = Splash()->GetGameObject()->Find("Cn")->GetComponent<Engine::Text>();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(NoticeUp());
    EXPECT_FALSE(Shown(Splash()->Agreement()));
    world.Advance(0.25);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.0f) << "nothing shows during the first 0.3 s";
    world.Advance(2.0);
    EXPECT_GT(group->GetAlpha(), 0.5f);
    EXPECT_LT(group->GetAlpha(), 1.0f);
    EXPECT_GT(Splash()->GetTransform()->GetLocalScale().x, 1.0f);
    EXPECT_LT(Splash()->GetTransform()->GetLocalScale().x, 1.05f);
    EXPECT_GT(cn->GetCharacterSpacing(), 0.0f);
    EXPECT_LT(cn->GetCharacterSpacing(), 40.0f);
    world.Advance(SplashAnima::AnimationSeconds - 2.3 - 0.1);
    EXPECT_EQ(Bootstrap(), nullptr) << "the bootstrap waits for the whole animation";
    world.Advance(0.15);
    ASSERT_NE(Bootstrap(), nullptr);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 1.0f);
    EXPECT_NEAR(Splash()->GetTransform()->GetLocalScale().x, 1.05f, 1e-4);
    EXPECT_FLOAT_EQ(cn->GetCharacterSpacing(), 40.0f);

    ASSERT_TRUE(AwaitGame(3));
    world.Advance(3);
    EXPECT_EQ(GameLoads(), 1);
    EXPECT_NE(Bootstrap(), nullptr) << "the BootStrap object is kept across the load";
    EXPECT_TRUE(world.Log().Contains("logged"));
    EXPECT_EQ(world.Log().Count("实名认证成功"), 1);
    EXPECT_FALSE(world.Log().ContainsSubstring("start-up notice"));
}

// Each code's notice, its continue button, and that the game never loads behind it; "实名认证成功" is for 500 only.
TEST_F(SplashGateTest, EachRefusalShowsItsNoticeAndOnlyTheFixableOnesOfferAWayOn) {
    struct Case {
        int code;
        const char* content;
        const char* continueLabel;  ///< nullptr: no continue button
    };
    const Case cases[] = {
        {1000, "您尚未登录。", "前往登录"},
        {1030, "未成年玩家当前时间无法进入游戏。", nullptr},
        {1050, "您今日的游戏时长已达上限。", nullptr},
        {9002, "您尚未完成实名认证。", "前往认证"},
        {4242, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        world.Restart();
        RegisterGameComponents();
        world.Log().Clear();
        Settings().SetString("store.compliance", std::to_string(c.code));
        LoadSplash();
        const bool noticed = AwaitNotice(12);
        EXPECT_EQ(noticed, c.content != nullptr);
        EXPECT_EQ(Sessions(), 1);
        world.Advance(3);
        EXPECT_EQ(GameLoads(), 0);
        EXPECT_FALSE(world.Log().Contains("实名认证成功"));
        if (!c.content) continue;
        EXPECT_EQ(Splash()->NoticeContent()->GetText(), c.content);
        EXPECT_TRUE(Shown(Splash()->QuitButton()));
        EXPECT_EQ(Shown(Splash()->ContinueButton()), c.continueLabel != nullptr);
        if (c.continueLabel) {
            EXPECT_EQ(Splash()->ContinueText()->GetText(), c.continueLabel);
        }
    }
}

TEST_F(SplashGateTest, NotLoggedInThenMayPlayHidesTheNoticeAtTheTapAndLoadsTheGameOnce) {
    Settings().SetString("store.compliance", "1000,500");
    LoadSplash();
    ASSERT_TRUE(AwaitNotice());
    EXPECT_EQ(Splash()->ContinueText()->GetText(), "前往登录");
    ASSERT_TRUE(Tap(Splash()->ContinueButton()));
    EXPECT_FALSE(NoticeUp()) << "hidden before the login answers";
    EXPECT_EQ(world.Log().Count("logged"), 1) << "the login is still running";
    ASSERT_TRUE(AwaitGame(5));
    world.Advance(2);
    EXPECT_EQ(world.Log().Count("logged"), 2);
    EXPECT_EQ(Sessions(), 2);
    EXPECT_EQ(GameLoads(), 1);
}

// A flurry of taps on "前往认证" starts one verification; the notice is down while it runs; a "may play" that
// comes more than once (or after the game scene is on its way) loads the game once.
TEST_F(SplashGateTest, TheVerificationRetryRunsOnceHowEverOftenItIsTappedAndTheGameLoadsOnce) {
    Settings().SetString("store.compliance", "9002,500");
    Settings().SetFloat("store.delay", 0.5f);
    LoadSplash();
    ASSERT_TRUE(AwaitNotice());
    Engine::Button* retry = Splash()->ContinueButton();
    ASSERT_TRUE(Tap(retry, 3));
    EXPECT_FALSE(NoticeUp()) << "hidden before the retry runs, so a notice that comes meanwhile stays";
    EXPECT_FALSE(retry->GetInteractable()) << "dead while the retry runs";
    world.Advance(0.3);
    ASSERT_TRUE(AwaitGame(5));
    EXPECT_EQ(Sessions(), 2) << "one session at start, one for all the taps";
    ASSERT_NE(Bootstrap(), nullptr);
    Bootstrap()->AntiCallback(500, "");
    Bootstrap()->AntiCallback(1050, "");
    world.Advance(2);
    EXPECT_EQ(GameLoads(), 1);
    EXPECT_EQ(W().ActiveSceneName(), "Game");
}

TEST_F(SplashGateTest, AVerificationRetryAnsweredWithAnotherRefusalShowsThatNotice) {
    Settings().SetString("store.compliance", "9002,1050");
    LoadSplash();
    ASSERT_TRUE(AwaitNotice());
    ASSERT_TRUE(Tap(Splash()->ContinueButton()));
    ASSERT_TRUE(AwaitNotice());
    EXPECT_EQ(Splash()->NoticeContent()->GetText(), "您今日的游戏时长已达上限。");
    EXPECT_FALSE(Shown(Splash()->ContinueButton()));
    EXPECT_TRUE(Shown(Splash()->QuitButton()));
}

// Whatever goes wrong before the compliance service answers, the player gets the "not logged in" notice with
// retry and quit, never a bare splash; and the client token is in no log line and no file but its setting.
TEST_F(SplashGateTest, SignInAndProfileFailuresEndOnTheRetryNoticeAndTheTokenStaysSecret) {
    struct Case {
        const char* name;
        int signedIn;
        const char* login;
        const char* profile;
        std::vector<std::string> lines;
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        {"cancelled, profile failing", 0, "cancel", "error",
         {"unlogged", "encounter exception:80002 message:用户取消了登录", "cancel login"}, {"login success"}},
        {"cancelled", 0, "cancel", "ok", {"unlogged", "cancel login"}, {}},
        {"refused", 0, "error", "ok", {"unlogged", "encounter exception:80003 message:登录失败，请检查网络"},
         {"cancel login"}},
        {"profile failing", 1, "ok", "error", {"logged"}, {"unlogged"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Restart();
        RegisterGameComponents();
        world.Log().Clear();
        Settings().SetString(PlatformBootstrap::ClientTokenKey, SecretToken);
        Settings().SetInt("store.signedIn", c.signedIn);
        Settings().SetString("store.login", c.login);
        Settings().SetString("store.profile", c.profile);
        LoadSplash();
        ASSERT_TRUE(AwaitNotice());
        for (const std::string& line : c.lines) EXPECT_TRUE(world.Log().Contains(line)) << line;
        for (const std::string& line : c.absent) EXPECT_FALSE(world.Log().Contains(line)) << line;
        EXPECT_EQ(Splash()->NoticeContent()->GetText(), "您尚未登录。");
        EXPECT_TRUE(Shown(Splash()->ContinueButton()));
        EXPECT_TRUE(Shown(Splash()->QuitButton()));
        EXPECT_EQ(Sessions(), 0) << "no compliance session without a signed-in player";

        // The way on works: the player signs in this time and gets through.
        Settings().SetString("store.login", "ok");
        Settings().SetString("store.profile", "ok");
        ASSERT_TRUE(Tap(Splash()->ContinueButton()));
        ASSERT_TRUE(AwaitGame(5));
        EXPECT_EQ(GameLoads(), 1);

        for (const auto& entry : world.Log().Entries())
            EXPECT_EQ(entry.text.find(SecretToken), std::string::npos) << entry.text;
        for (const auto& file : std::filesystem::recursive_directory_iterator(world.DataDir())) {
            if (!file.is_regular_file() || file.path().filename() == "settings.json") continue;
            std::ifstream in(file.path(), std::ios::binary);
            std::stringstream all;
            all << in.rdbuf();
            EXPECT_EQ(all.str().find(SecretToken), std::string::npos) << file.path().filename();
        }
    }
}

// The bootstrap outlives the splash: answers that come once the splash is gone reach nothing.
TEST_F(SplashGateTest, AnswersAfterTheSplashIsGoneReachNothing) {
    Settings().SetString("store.compliance", "1050");
    Settings().SetFloat("store.delay", 1.0f);
    LoadSplash();
    ASSERT_TRUE(world.StepUntil([&] { return Bootstrap() != nullptr; }, 600));
    W().Destroy(Splash()->GetGameObject());
    world.Step();
    EXPECT_EQ(Splash(), nullptr);
    world.Advance(4);  // the refusal comes meanwhile
    ASSERT_NE(Bootstrap(), nullptr);
    Bootstrap()->AntiCallback(9002, "");
    world.Step();
    EXPECT_FALSE(world.Log().ContainsSubstring("start-up notice"));
    EXPECT_EQ(GameLoads(), 0);
}

TEST_F(SplashGateTest, ThePlatformsMessageIsShownAsPlainText) {
    const std::string message = "<color=#FF0000>今日已满</color>";
    Settings().SetString("store.compliance", "1050");
    Settings().SetString("store.complianceMessage", message);
    LoadSplash();
    ASSERT_TRUE(AwaitNotice());
    Engine::Text* detail = Splash()->NoticeDetail();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->GetText(), message);
    // Every character of the tags is laid out as a glyph of its own.
    EXPECT_EQ(detail->GetMesh().glyphs.size(), Engine::DecodeUtf8(message).size());
}

TEST_F(SplashGateTest, TheQuitButtonQuitsTheGame) {
    Settings().SetString("store.compliance", "1050");
    LoadSplash();
    ASSERT_TRUE(AwaitNotice());
    EXPECT_FALSE(W().QuitRequested());
    ASSERT_TRUE(Tap(Splash()->QuitButton()));
    EXPECT_TRUE(W().QuitRequested());
    EXPECT_EQ(GameLoads(), 0);
}

TEST_F(SplashGateTest, TheAgreementStepShowsThePageUntilAgreedAndConfirmingStartsTheBootstrap) {
    struct Case {
        std::optional<int> stored;
        bool agreed;
    };
    for (const Case c : {Case{std::nullopt, false}, Case{0, false}, Case{2, false}, Case{1, true}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "unset");
        world.Restart();
        RegisterGameComponents();
        if (c.stored) Settings().SetInt("principle", *c.stored);
        LoadSplash();
        EXPECT_EQ(Splash()->principleAgreed(), c.agreed);
        Splash()->Principle();
        world.Step();
        EXPECT_EQ(Bootstrap() != nullptr, c.agreed);
        EXPECT_EQ(Shown(Splash()->Agreement()), !c.agreed);
        if (c.agreed) continue;
        ASSERT_TRUE(Tap(Splash()->Agreement()->ConfirmBtn()));
        EXPECT_NE(Bootstrap(), nullptr);
        EXPECT_FALSE(Shown(Splash()->Agreement()));
        EXPECT_EQ(Settings().GetInt("principle"), 1);
        EXPECT_TRUE(Splash()->principleAgreed());
    }
}

class SplashShot : public SplashGateTest {
protected:
    static constexpr int Width = 360, Height = 640;
    void SetUp() override { Engine::Screen::SetSize(Width, Height); }
    void TearDown() override { Engine::Screen::Reset(); }

    /// Renders the frame, keeps it when asked to, and returns the colour at the centre of object.
    Engine::Color Shoot(const std::string& name, Engine::GameObject* probe) {
        auto device = Testing::RenderShot(W(), Width, Height, name);
        if (!device) return {};
        auto centre = Engine::ScriptedInput::CentreOf(probe);
        EXPECT_TRUE(centre.has_value());
        return centre ? device->ScreenPixel(*centre) : Engine::Color{};
    }
};

// The splash half-way through its fade, the 1050 notice over it, and the simulated sign-in screen: each drawn with
// its gold or leaf button where the layout puts it.
TEST_F(SplashShot, TheSplashTheNoticeAndTheSignInScreenAreDrawn) {
    Settings().SetString("store.compliance", "1050");
    LoadSplash();
    world.Advance(1.7);
    Shoot("splash-animating.png", Splash()->GetGameObject());
    ASSERT_TRUE(AwaitNotice());
    world.Advance(0.5);
    // The quit button's face is leaf green (#3E8E5A): strong green, little red.
    const Engine::Color quit = Shoot("splash-notice-1050.png", Splash()->QuitButton()->GetGameObject());
    EXPECT_GT(quit.g, quit.r + 0.2f);

    world.Restart();
    RegisterGameComponents();
    Settings().SetInt("store.signedIn", 0);
    LoadSplash();
    ASSERT_TRUE(world.StepUntil([&] { return W().Find("StoreSignIn") != nullptr; }, 600));
    world.Advance(0.5);
    Engine::GameObject* signIn = W().Find("StoreSignIn")->Find("SignInScreen/Main/SignInBtn");
    ASSERT_NE(signIn, nullptr);
    // The sign-in button's face is gold (#FFC83D): bright red and green, little blue.
    const Engine::Color gold = Shoot("splash-sign-in.png", signIn);
    EXPECT_GT(gold.r, 0.8f);
    EXPECT_LT(gold.b, 0.5f);
}

}  // namespace
