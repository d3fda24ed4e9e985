// The login debug panel: only behind its setting, and what it logs of the player's ids is redacted.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/store/StoreServices.h"
#include "game/GameModule.h"
#include "game/gate/LoginDebugPanel.h"
#include "framework/core/UIRoot.h"
#include "game/interface/ComponentProvider.h"
#include "engine/platform/Settings.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace Korvane;

// Drives the login debug panel's verify and login tasks in a headless world and reads the outcome
// from the world's log. Store settings decide how the simulated sign-in and compliance check
// answer, so a test writes them before it starts a task. It then makes the panel, steps the world
// until the task completes and looks for the expected lines, and for the absence of any full id.
class LoginDebugPanelTest : public Testing::WorldTest {
protected:
    LoginDebugPanelTest() { RegisterGameComponents(); }
    // The registration binds the battle centres process-wide and the splash makes the language table; later
    // tests expect neither.
    ~LoginDebugPanelTest() override {
        UIFrameWork::UIRoot::Release();
        ComponentProvider::Reset();
    }
    // Steps a frame after adding the panel, so that its start-up has run before a test calls into
    // it.
    LoginDebugPanel* Make() {
        auto* panel = W().CreateGameObject("LoginDebugPanel")->AddComponent<LoginDebugPanel>();
        world.Step();
        return panel;
    }
    // Steps the world until the task completes, within a limit. A failed ASSERT leaves only this
    // helper, so the calling test still goes on.
    template <class T>
    void Finish(Engine::Task<T>& task) { ASSERT_TRUE(world.StepUntil([&] { return task.IsCompleted(); }, 600)); }
    /// No log line holds the whole id.
    void NeverLogged(const std::string& id) {
        for (const auto& entry : world.Log().Entries()) EXPECT_EQ(entry.text.find(id), std::string::npos) << entry.text;
    }
};

TEST_F(LoginDebugPanelTest, RedactionKeepsTwoCharactersAtEachEndOfALongId) {
    // Seven characters are the shortest id to show its ends, since that hides three; with six or
    // fewer nothing is shown. The middle is three stars whatever the length, so neither a long
    // id's length nor an empty id can be told from the output.
    const std::pair<std::string, std::string> cases[] = {
        {"sim-union-mrl2026desktop0001", "si***01"}, {"abcdefg", "ab***fg"}, {"abcdef", "***"}, {"", "***"}};
    for (const auto& [id, shown] : cases) EXPECT_EQ(LoginDebugPanel::Redact(id), shown) << id;
}

TEST_F(LoginDebugPanelTest, VerifyingLogsTheRedactedUnionIdAndTheComplianceAnswer) {
    // The compliance check answers with this code, which must come back in both the log and the
    // panel's status.
    W().Settings().SetString("store.compliance", "1030");
    LoginDebugPanel* panel = Make();
    Engine::Task<> verify = panel->toVery();
    Finish(verify);
    world.Advance(1);
    EXPECT_TRUE(world.Log().Contains("unionid: si***01"));
    EXPECT_TRUE(world.Log().Contains("code: 1030 error Message: 未成年人仅可在规定时段进入游戏"));
    EXPECT_EQ(panel->Status(), "code: 1030 error Message: 未成年人仅可在规定时段进入游戏");
    NeverLogged("sim-union-mrl2026desktop0001");
}

TEST_F(LoginDebugPanelTest, SigningInFromThePanelLogsTheStepsAndARedactedProfile) {
    struct Case {
        int signedIn;
        const char* login;
        std::vector<std::string> lines;
    };
    // A signed-in player goes straight to the profile, a signed-out one logs in first, and a
    // cancelled login ends without a profile line among those expected. Lines are checked for
    // presence, not for order.
    const Case cases[] = {
        {1, "ok", {"已登录", "profile: openid si***01, unionid si***01"}},
        {0, "ok", {"当前未登录", "登录成功", "profile: openid si***01, unionid si***01"}},
        {0, "cancel", {"当前未登录", "encounter exception:80002 message:用户取消了登录", "登录取消"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.login) + std::to_string(c.signedIn));
        // Each case gets a new world, so the components are registered again. The log is cleared
        // as well, or the first case's profile line could satisfy the second.
        world.Restart();
        RegisterGameComponents();
        world.Log().Clear();
        W().Settings().SetInt("store.signedIn", c.signedIn);
        W().Settings().SetString("store.login", c.login);
        Engine::Task<> login = Make()->toLogin();
        Finish(login);
        for (const std::string& line : c.lines) EXPECT_TRUE(world.Log().Contains(line)) << line;
        // Both ids shorten to the same text, so each full id is searched for separately.
        NeverLogged("sim-open-mrl2026desktop0001");
        NeverLogged("sim-union-mrl2026desktop0001");
    }
}

TEST_F(LoginDebugPanelTest, TheSplashShowsThePanelOnlyWithTheDebugSetting) {
    for (int setting : {0, 1}) {
        SCOPED_TRACE(setting);
        world.Restart();
        RegisterGameComponents();
        // Written before the scene loads, so that the splash finds it when it runs.
        W().Settings().SetInt(LoginDebugPanel::SettingKey, setting);
        ASSERT_TRUE(W().LoadSceneNow(0));
        world.Step(2);
        // The comparison works both ways: the panel must be absent at 0 and present at 1.
        EXPECT_EQ(W().FindObjectOfType<LoginDebugPanel>() != nullptr, setting == 1);
    }
}

}  // namespace
