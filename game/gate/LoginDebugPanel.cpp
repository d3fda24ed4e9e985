/*
 * Draws a two-column button panel and runs the account and compliance calls behind it. Start
 * prepares both services; OnGUI draws the buttons and launches the sign-in and verification
 * coroutines without waiting for them. Their steps report through Write, which logs the line and
 * also stores it in status, the string OnGUI shows as its label. The compliance verdict arrives
 * separately, through the callback set in Start.
 */
#include "game/gate/LoginDebugPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/store/StoreServices.h"
#include "engine/ui/Overlay.h"
#include "game/gate/PlatformBootstrap.h"
#include "engine/platform/Settings.h"

namespace Korvane {

namespace Store = Engine::Store;

namespace {

std::string ProfileLine(const Store::PlayerProfile& p) {
    return "profile: openid " + LoginDebugPanel::Redact(p.OpenId) + ", unionid " + LoginDebugPanel::Redact(p.UnionId);
}

}  // namespace

// An eight-character id such as abcdefgh becomes ab***gh. The number of stars is fixed, so they do
// not give away how many characters were left out.
std::string LoginDebugPanel::Redact(const std::string& id) {
    // Without this, a four-character id would show in full around the stars, and for an empty or
    // one-character id the size minus 2 would wrap and make substr throw.
    if (id.size() <= 6) return "***";
    return id.substr(0, 2) + "***" + id.substr(id.size() - 2);
}

void LoginDebugPanel::Write(const std::string& line) {
    Engine::Log::Info(line);
    status = line;
}

void LoginDebugPanel::Start() {
    Engine::World& world = Engine::World::Current();
    const std::string clientId =
        Engine::Settings::GetString(PlatformBootstrap::ClientIdKey, PlatformBootstrap::DefaultClientId);
    Store::Account(world).Init(clientId);
    Store::IComplianceService& compliance = Store::Compliance(world);
    compliance.Init(clientId, false, true);
    // The callback holds a Ref instead of a bare this, so an answer that arrives after the panel
    // is destroyed finds null and is dropped.
    compliance.SetResultCallback([self = Engine::Ref<LoginDebugPanel>(this)](int code, const std::string& message) {
        if (LoginDebugPanel* panel = self.Get())
            panel->Write("code: " + std::to_string(code) + " error Message: " + message);
    });
}

void LoginDebugPanel::OnGUI() {
    const int w = Engine::Screen::Width();
    const int h = Engine::Screen::Height();
    // On a 1000 pixel wide screen a is 400, left is 490 - 400 = 90 and right is 510, so the
    // columns span 90 to 490 and 510 to 910 with a 20 pixel gap.
    const float a = static_cast<float>((w / 5) * 2);
    const float b = static_cast<float>(h / 25);
    const float left = static_cast<float>((w - 20) / 2) - a;
    const float right = static_cast<float>((w - 20) / 2 + 20);
    const int font = demoSkin.buttonFontSize;
    if (Engine::Overlay::Button({left, 30, a / 2, b}, "", font)) Engine::World::Current().LoadScene(0);
    Engine::Overlay::Button({right, 30, a, b}, "", font);
    const float row = 30 + b + 20;
    // OnGUI is not a coroutine and cannot await, so the task is started and left to run; its
    // outcome reaches the screen through status.
    if (Engine::Overlay::Button({left, row, a, b}, "登录", font)) toLogin().Forget();
    if (Engine::Overlay::Button({right, row, a, b}, "实名认证", font)) toVery().Forget();
    if (Engine::Overlay::Button({left, row + b + 20, a, b}, "退出登录", font)) Logout();
    Engine::Overlay::Button({right, row + b + 20, a, b}, "", font);
    // The overlay draws its labels literally, so a platform message shows as the text it is.
    Engine::Overlay::Label({left, row + 2 * (b + 20), 2 * a + 20, b}, status, demoSkin.labelFontSize);
}

Engine::Task<> LoginDebugPanel::toLogin() {
    Store::IAccountService& account = Store::Account(Engine::World::Current());
    // A flag carries the outcome out of the try block because C++ forbids co_await inside a catch
    // handler, and the failure path has to await startLogin.
    bool stored = true;
    try {
        co_await account.GetAccessToken();
    } catch (const Store::PlatformError&) {
        stored = false;
    }
    if (!stored) {
        Write("当前未登录");
        co_await startLogin();
        co_return;
    }
    Write("已登录");
    co_await writeProfile();
}

Engine::Task<> LoginDebugPanel::startLogin() {
    Store::IAccountService& account = Store::Account(Engine::World::Current());
    bool signedIn = true;
    try {
        co_await account.Login();
    } catch (const Store::PlatformError& e) {
        signedIn = false;
        Write("encounter exception:" + std::to_string(e.Code) + " message:" + e.Message);
        // Written second so that the label ends on the cancellation, while the log has both lines.
        if (e.Code == Store::LoginCancelled) Write("登录取消");
    }
    if (!signedIn) co_return;
    Write("登录成功");
    co_await writeProfile();
}

Engine::Task<> LoginDebugPanel::writeProfile() {
    bool fetched = true;
    Store::PlayerProfile profile;
    try {
        profile = co_await Store::Account(Engine::World::Current()).FetchProfile();
    } catch (const Store::PlatformError& e) {
        fetched = false;
        Write("encounter exception:" + std::to_string(e.Code) + " message:" + e.Message);
    }
    if (fetched) Write(ProfileLine(profile));
}

Engine::Task<> LoginDebugPanel::toVery() {
    Engine::World& world = Engine::World::Current();
    bool fetched = true;
    Store::PlayerProfile profile;
    try {
        profile = co_await Store::Account(world).FetchProfile();
    } catch (const Store::PlatformError& e) {
        fetched = false;
        Write("encounter exception:" + std::to_string(e.Code) + " message:" + e.Message);
    }
    if (!fetched) co_return;
    Write("unionid: " + Redact(profile.UnionId));
    // Reached only with a fetched profile. The verdict does not come back to this coroutine but to
    // the callback set in Start.
    Store::Compliance(world).StartUp(profile.UnionId);
}

void LoginDebugPanel::Logout() {
    Store::Account(Engine::World::Current()).Logout();
    Write("已退出登录");
}

}  // namespace Korvane
