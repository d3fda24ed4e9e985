/*
 * Plays the store platform's part with answers taken from the world's settings. Token and profile
 * requests wait out the delay first and look at the sign-in state afterwards; that state is what
 * this run's sign-in or log-out left, and the setting where neither has happened. The interactive
 * sign-in builds a screen and waits on a choice shared with its two buttons. A compliance session
 * picks its code by a running session count and hands it to the callback from a detached
 * coroutine.
 */
#include "engine/store/SimulatedStore.h"

#include <algorithm>
#include <sstream>

#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace Engine::Store {

namespace {

// A stand-in for the platform's opaque token: it only has to be non-empty, nothing reads it.
constexpr const char* SimulatedToken = "simulated-access-token";

// The sign-in screen sits above every canvas of the game, as the platform's own window would.
constexpr int SignInCanvasOrder = 1000;

Task<> AnswerLater(float seconds) { co_await Tasks::Delay(seconds); }

}  // namespace

// ---- account --------------------------------------------------------------------------------------------

void SimulatedAccount::Init(const std::string& id) { clientId = id; }

// A negative setting counts as no delay.
float SimulatedAccount::Delay() const { return std::max(0.0f, world.Settings().GetFloat("store.delay", 0.2f)); }

bool SimulatedAccount::SignedIn() const {
    // The setting decides only while the optional is empty; once a sign-in or log-out has filled
    // it, later changes to the setting have no effect here.
    return signedInThisRun.value_or(world.Settings().GetInt("store.signedIn", 1) != 0);
}

Task<std::string> SimulatedAccount::GetAccessToken() {
    co_await AnswerLater(Delay());
    // Checked after the wait, so a log-out made while the request is pending still refuses the
    // token.
    if (!SignedIn()) throw PlatformError(80001, "未找到已保存的登录");
    co_return SimulatedToken;
}

Task<std::string> SimulatedAccount::Login() {
    const std::string mode = world.Settings().GetString("store.login", "ask");
    if (mode == "ask") {
        std::string token = co_await AskThePlayer();
        co_return token;
    }
    co_await AnswerLater(Delay());
    if (mode == "cancel") throw PlatformError(LoginCancelled, "用户取消了登录");
    if (mode != "ok") throw PlatformError(80003, "登录失败，请检查网络");
    signedInThisRun = true;
    co_return SimulatedToken;
}

Task<std::string> SimulatedAccount::AskThePlayer() {
    // A screen left by an earlier sign-in goes first, so that two of them do not stack up.
    if (GameObject* old = screen.Get()) world.Destroy(old);
    GameObject* root = world.CreateGameObject("StoreSignIn", nullptr, true);
    // The root must outlive scene changes, since the coroutine below keeps waiting on it.
    world.DontDestroyOnLoad(root);
    root->AddComponent<Canvas>()->SetSortingOrder(SignInCanvasOrder);
    root->AddComponent<CanvasScaler>();
    GameObject* view = TemplateLoader::Instantiate(SignInScreenTemplate, root->GetTransform());
    auto buttonAt = [view](const char* path) -> Button* {
        GameObject* go = view ? view->Find(path) : nullptr;
        return go ? go->GetComponent<Button>() : nullptr;
    };
    Button* signIn = buttonAt("Main/SignInBtn");
    Button* cancel = buttonAt("Main/CancelBtn");
    // Both buttons are needed: without either one the player could not give one of the two
    // answers. The half-built root is destroyed before the throw, and screen has not been set yet,
    // so SignInScreen() does not report it.
    if (!signIn || !cancel) {
        world.Destroy(root);
        Log::Error(std::string("the sign-in screen ") + SignInScreenTemplate + " lacks Main/SignInBtn or Main/CancelBtn");
        throw PlatformError(80003, "登录界面无法打开");
    }
    screen = root;
    // 0 while the player has not chosen; the buttons live no longer than the screen, so they may hold it.
    auto choice = std::make_shared<int>(0);
    // 1 means sign in and 2 means cancel. The test for 0 makes the first click count, even if the
    // other button is clicked before the coroutine resumes.
    signIn->OnClick().AddListener([choice] { if (*choice == 0) *choice = 1; });
    cancel->OnClick().AddListener([choice] { if (*choice == 0) *choice = 2; });
    while (*choice == 0 && screen) co_await Tasks::Yield();
    if (GameObject* s = screen.Get()) world.Destroy(s);
    screen = nullptr;
    // A choice still at 0 means the screen went away unanswered; that is reported as a cancel too.
    if (*choice != 1) throw PlatformError(LoginCancelled, "用户取消了登录");
    signedInThisRun = true;
    co_return SimulatedToken;
}

Task<PlayerProfile> SimulatedAccount::FetchProfile() {
    co_await AnswerLater(Delay());
    // The profile setting is tested before the sign-in state, so "error" gives 80004 even to a
    // signed-out player.
    if (world.Settings().GetString("store.profile", "ok") != "ok") throw PlatformError(80004, "获取用户信息失败");
    if (!SignedIn()) throw PlatformError(80001, "尚未登录");
    co_return PlayerProfile{"sim-open-" + clientId, "sim-union-" + clientId, "测试玩家"};
}

// Stores false instead of emptying the optional: an empty one would fall back to the setting and
// could sign the player in again.
void SimulatedAccount::Logout() { signedInThisRun = false; }

// ---- compliance -----------------------------------------------------------------------------------------

void SimulatedCompliance::Init(const std::string&, bool, bool) {}

void SimulatedCompliance::SetResultCallback(ResultCallback value) { callback = std::move(value); }

// Items that are not whole numbers are dropped: "1000, x, 500" gives 1000 and 500, and "500x"
// gives just the fallback code. The result is never empty, which StartUp relies on.
std::vector<int> SimulatedCompliance::ParseCodes(const std::string& text) {
    std::vector<int> codes;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        try {
            size_t used = 0;
            const int code = std::stoi(item, &used);
            // stoi stops at the first character it cannot use, so the rest of the item must be
            // blank for it to count.
            if (item.find_first_not_of(" \t", used) == std::string::npos) codes.push_back(code);
        } catch (const std::exception&) {
        }
    }
    if (codes.empty()) codes.push_back(ComplianceCode::MayPlay);
    return codes;
}

std::string SimulatedCompliance::MessageFor(int code) {
    switch (code) {
        case ComplianceCode::MayPlay: return "认证通过，祝您游戏愉快";
        case ComplianceCode::NotLoggedIn: return "用户未登录";
        case ComplianceCode::OutsideHours: return "未成年人仅可在规定时段进入游戏";
        case ComplianceCode::TimeLimitReached: return "今日游戏时长已用完，请明天再来";
        case ComplianceCode::NotVerified: return "请先完成实名认证";
        default: return "未知结果";
    }
}

void SimulatedCompliance::StartUp(const std::string&) {
    const std::vector<int> codes = ParseCodes(world.Settings().GetString("store.compliance", "500"));
    // With "1000,500" the first session takes index 0 (1000), the second index 1 (500), and the
    // third min(2, 1) = 1, so 500 again.
    const int code = codes[std::min(static_cast<size_t>(sessions), codes.size() - 1)];
    ++sessions;
    std::string message = world.Settings().GetString("store.complianceMessage", "");
    if (message.empty()) message = MessageFor(code);
    const float delay = std::max(0.0f, world.Settings().GetFloat("store.delay", 0.2f));
    // A lambda coroutine belongs to nobody: it outlives whoever started the session, as the platform's would.
    [](std::shared_ptr<SimulatedCompliance*> self, float seconds, int c, std::string m) -> Task<> {
        // Everything needed after the wait comes in as a parameter, because parameters are kept in
        // the coroutine's frame, while captures would die with the temporary lambda.
        co_await Tasks::Delay(seconds);
        // The pointer is read after the wait: the service's destructor sets it to null, and then
        // no callback is made.
        if (SimulatedCompliance* service = *self; service && service->callback) service->callback(c, m);
    }(alive, delay, code, std::move(message)).Forget();
}

}  // namespace Engine::Store
