// The simulated store services: every answer the settings choose, always later than the call and on the frame
// loop; the compliance codes in turn; and the sign-in screen a player answers with a tap.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/store/SimulatedStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/platform/Settings.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace Engine;
using namespace Engine::Store;

// Drives the simulated account and compliance services by writing store settings, making a call
// and advancing the world's clock. Answers arrive as tasks for the account and through a callback
// for compliance, and in both cases frames have to run before they come. The tests therefore check
// that nothing has arrived right after the call, then step on and look at the value or error code.
// Sign-in can also go through a screen in the world, which the tests tap or destroy.
class SimulatedStoreTest : public Testing::WorldTest {
protected:
    // The cast is to a reference, so an account service of another type throws std::bad_cast here
    // instead of handing back null.
    SimulatedAccount& Sim() { return dynamic_cast<SimulatedAccount&>(Account(W())); }

    /// Steps until the task ends; the error code it failed with, or nothing when it succeeded (its value then
    /// goes to check).
    template <class T>
    std::optional<int> Finish(Task<T>& task, int maxFrames = 600, const std::function<void(const T&)>& check = {}) {
        // A task that outlasts maxFrames is recorded as a failure, but the helper still goes on to
        // ask for its result, because it has to return a value.
        EXPECT_TRUE(world.StepUntil([&] { return task.IsCompleted(); }, maxFrames));
        try {
            // Reading the result is what throws for a failed task. Only PlatformError becomes a
            // code; another exception type would escape and fail the test.
            T value = task.Result();
            if (check) check(value);
        } catch (const PlatformError& e) {
            return e.Code;
        }
        return std::nullopt;
    }
};

TEST_F(SimulatedStoreTest, AccountAnswersAsTheSettingsSayAndNeverWithinTheCall) {
    struct Case {
        int signedIn;
        const char* login;
        const char* profile;
        std::optional<int> stored, interactive, profileError;
    };
    // The last three columns are the expected error codes for the stored token, the interactive
    // login and the profile, in the order the loop asks for them; nullopt means success.
    const Case cases[] = {
        {1, "ok", "ok", std::nullopt, std::nullopt, std::nullopt},
        {0, "ok", "ok", 80001, std::nullopt, std::nullopt},
        {0, "cancel", "ok", 80001, LoginCancelled, 80001},
        {0, "error", "ok", 80001, 80003, 80001},
        {1, "ok", "error", std::nullopt, std::nullopt, 80004},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.login) + " signedIn " + std::to_string(c.signedIn) + " profile " + c.profile);
        // Each case gets a restarted world, so a sign-in stored by the case before cannot leak in.
        // The settings are written after the restart and before the first call.
        world.Restart();
        W().Settings().SetInt("store.signedIn", c.signedIn);
        W().Settings().SetString("store.login", c.login);
        W().Settings().SetString("store.profile", c.profile);
        W().Settings().SetFloat("store.delay", 0.5f);
        Account(W()).Init("abcdefghij01234567");

        Task<std::string> stored = Account(W()).GetAccessToken();
        EXPECT_FALSE(stored.IsCompleted()) << "answered inside the call";
        // 0.4 seconds is just short of the 0.5 second delay set above, so an answer here would be
        // early.
        world.Advance(0.4);
        EXPECT_FALSE(stored.IsCompleted()) << "answered before its delay";
        EXPECT_EQ(Finish(stored), c.stored);

        Task<std::string> login = Account(W()).Login();
        EXPECT_FALSE(login.IsCompleted());
        EXPECT_EQ(Finish(login), c.interactive);

        // A sign-in that worked is stored from then on, whatever the setting said.
        Task<std::string> again = Account(W()).GetAccessToken();
        // With signedIn 0 and login "ok" the interactive login has no error, so the token is now
        // expected. After "cancel" or "error" it still fails with 80001.
        const bool nowSignedIn = c.signedIn == 1 || !c.interactive;
        EXPECT_EQ(Finish(again), nowSignedIn ? std::nullopt : std::optional<int>(80001));

        Task<PlayerProfile> profile = Account(W()).FetchProfile();
        bool got = false;
        EXPECT_EQ(Finish<PlayerProfile>(profile, 600, [&](const PlayerProfile& p) {
            got = true;
            EXPECT_FALSE(p.OpenId.empty());
            EXPECT_FALSE(p.UnionId.empty());
        }), c.profileError);
        // The check runs only on success, so this proves that a profile was delivered exactly when
        // no error was expected.
        EXPECT_EQ(got, !c.profileError);
    }
}

TEST_F(SimulatedStoreTest, ALogOutForgetsTheStoredSignIn) {
    // No setting is written first: the simulated account starts out signed in, which gives the
    // log-out something to forget.
    Task<std::string> before = Account(W()).GetAccessToken();
    EXPECT_EQ(Finish(before), std::nullopt);
    Account(W()).Logout();
    Task<std::string> after = Account(W()).GetAccessToken();
    EXPECT_EQ(Finish(after), 80001);
}

TEST_F(SimulatedStoreTest, ComplianceAnswersEachSessionWithTheNextCodeAfterTheDelay) {
    W().Settings().SetString("store.compliance", "1000, 9002,500");
    W().Settings().SetFloat("store.delay", 1.0f);
    std::vector<std::pair<int, std::string>> answers;
    Compliance(W()).SetResultCallback([&](int code, const std::string& message) { answers.emplace_back(code, message); });
    // Three codes are configured but four sessions start: once the list runs out, its last code,
    // 500, is repeated.
    for (int expected : {1000, 9002, 500, 500}) {
        SCOPED_TRACE(expected);
        const size_t before = answers.size();
        Compliance(W()).StartUp("player");
        EXPECT_EQ(answers.size(), before) << "answered inside the call";
        world.Advance(0.9);
        EXPECT_EQ(answers.size(), before) << "answered before its delay";
        // 0.9 and 0.2 add up to 1.1 seconds, past the 1.0 second delay, and exactly one new answer
        // may have come by then.
        world.Advance(0.2);
        ASSERT_EQ(answers.size(), before + 1);
        EXPECT_EQ(answers.back().first, expected);
        EXPECT_EQ(answers.back().second, SimulatedCompliance::MessageFor(expected));
    }
    W().Settings().SetString("store.complianceMessage", "<b>自定义</b>");
    Compliance(W()).StartUp("player");
    world.Advance(1.1);
    // A message from the settings replaces the built-in text for the code and arrives with its
    // markup and non-ASCII characters unchanged.
    EXPECT_EQ(answers.back().second, "<b>自定义</b>");
}

TEST_F(SimulatedStoreTest, AnAnswerInFlightFromAReplacedServiceGoesNowhere) {
    int calls = 0;
    Compliance(W()).SetResultCallback([&](int, const std::string&) { ++calls; });
    Compliance(W()).StartUp("player");
    // The swap happens while the answer is still pending. The callback was given to the service
    // being replaced, so a call after this would come from its leftover work.
    Use(W(), std::make_unique<SimulatedCompliance>(W()));
    world.Advance(1);
    EXPECT_EQ(calls, 0);
}

TEST_F(SimulatedStoreTest, CodeListsParseToTheirCodesAndAnEmptyOrBadOneMeansMayPlay) {
    // Spaces around a code are accepted and a bad entry is skipped without losing its neighbours:
    // "1030,x,500" gives 1030 and 500. "12ab" is dropped whole, not read as 12, and a list left
    // with no codes becomes the single code 500.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"1050", {1050}}, {"1000,500", {1000, 500}}, {" 9002 , 500 ", {9002, 500}},
        {"", {500}}, {"soon", {500}}, {"1030,x,500", {1030, 500}}, {"12ab", {500}},
    };
    for (const auto& [text, codes] : cases) EXPECT_EQ(SimulatedCompliance::ParseCodes(text), codes) << text;
}

TEST_F(SimulatedStoreTest, TheSignInScreenWaitsForThePlayersTap) {
    W().CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    W().Settings().SetInt("store.signedIn", 0);
    // Cancel has to come first: it leaves the account signed out, whereas a sign-in would last
    // into the next round and break the SignedIn check after a cancel.
    for (const char* button : {"CancelBtn", "SignInBtn"}) {
        SCOPED_TRACE(button);
        // With store.login left unset, the login opens the screen instead of answering by itself.
        Task<std::string> login = Account(W()).Login();
        world.Advance(3);
        ASSERT_FALSE(login.IsCompleted()) << "the screen answers only when tapped";
        GameObject* screen = Sim().SignInScreen();
        ASSERT_NE(screen, nullptr);
        GameObject* target = screen->Find(std::string("SignInScreen/Main/") + button);
        ASSERT_NE(target, nullptr);
        ScriptedInput(W()).Tap(*ScriptedInput::CentreOf(target));
        const std::optional<int> error = Finish(login, 10);
        EXPECT_EQ(error, std::string(button) == "CancelBtn" ? std::optional<int>(LoginCancelled) : std::nullopt);
        // One more frame lets the destroyed screen be flushed before the test looks for it by
        // handle and by name.
        world.Step();
        EXPECT_EQ(Sim().SignInScreen(), nullptr) << "the screen goes with the answer";
        EXPECT_EQ(W().Find("StoreSignIn"), nullptr);
        EXPECT_EQ(Sim().SignedIn(), error == std::nullopt);
    }
}

TEST_F(SimulatedStoreTest, ASignInScreenTakenAwayCountsAsCancelled) {
    W().Settings().SetInt("store.signedIn", 0);
    Task<std::string> login = Account(W()).Login();
    // The screen is looked for one frame after the call.
    world.Step();
    ASSERT_NE(Sim().SignInScreen(), nullptr);
    W().Destroy(Sim().SignInScreen());
    // Destroying the screen must still finish the task, within ten frames, or a caller waiting on
    // the login would hang.
    EXPECT_EQ(Finish(login, 10), LoginCancelled);
}

}  // namespace
