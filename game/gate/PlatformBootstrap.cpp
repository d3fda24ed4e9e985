/*
 * Carries the start-up sign-in as a chain: Awake reads the settings, Start sets up the services
 * and launches Login, which awaits LoginPlatform and then StartAnti. StartAnti merely opens the
 * compliance session; the verdict comes back later through AntiCallback. Sign-in failures and
 * refusals meet in Fail. The succeeded flag is shared by both routes and latches on the first
 * permission, after which neither handler is called again.
 */
#include "game/gate/PlatformBootstrap.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "engine/store/StoreServices.h"

namespace Korvane {

namespace Store = Engine::Store;

void PlatformBootstrap::Awake() {
    clientId = Engine::Settings::GetString(ClientIdKey, DefaultClientId);
    clientToken = Engine::Settings::GetString(ClientTokenKey, DefaultClientToken);
}

void PlatformBootstrap::Start() {
    // The result callback has to be in place before Login can reach StartUp, or an early answer
    // would have no receiver.
    InitPlatformSdk();
    Login().Forget();
}

void PlatformBootstrap::InitPlatformSdk() {
    Engine::World& world = Engine::World::Current();
    Store::Account(world).Init(clientId);
    Store::IComplianceService& compliance = Store::Compliance(world);
    compliance.Init(clientId, false, true);
    // Through a handle: the service may answer after this object is gone.
    compliance.SetResultCallback([self = Engine::Ref<PlatformBootstrap>(this)](int code, const std::string& message) {
        if (PlatformBootstrap* b = self.Get()) b->AntiCallback(code, message);
    });
}

Engine::Task<> PlatformBootstrap::Login() {
    const bool signedIn = co_await LoginPlatform();
    if (!signedIn) {
        Fail(Store::ComplianceCode::NotLoggedIn, "");
        co_return;
    }
    bool antiStarted = true;
    std::string error;
    // Start launches Login with Forget, so no caller there awaits it to receive an exception; a
    // failed compliance start is turned into an OnLoginFail call instead.
    try {
        co_await StartAnti();
    } catch (const Store::PlatformError& e) {
        antiStarted = false;
        error = "encounter exception:" + std::to_string(e.Code) + " message:" + e.Message;
    } catch (const std::exception& e) {
        antiStarted = false;
        error = std::string("encounter exception:") + e.what();
    }
    if (!antiStarted) {
        Engine::Log::Warning(error);
        Fail(Store::ComplianceCode::NotLoggedIn, "");
    }
}

Engine::Task<bool> PlatformBootstrap::LoginPlatform() {
    Store::IAccountService& account = Store::Account(Engine::World::Current());
    bool stored = true;
    try {
        co_await account.GetAccessToken();
    } catch (const Store::PlatformError&) {
        stored = false;
    }
    // A stored sign-in skips the interactive login, so a returning player sees no prompt from this
    // method.
    if (stored) {
        Engine::Log::Info("logged");
        co_return true;
    }
    Engine::Log::Info("unlogged");
    try {
        co_await account.Login();
        Engine::Log::Info("login success");
        co_return true;
    } catch (const Store::PlatformError& e) {
        Engine::Log::Info("encounter exception:" + std::to_string(e.Code) + " message:" + e.Message);
        if (e.Code == Store::LoginCancelled) Engine::Log::Info("cancel login");
    }
    co_return false;
}

Engine::Task<> PlatformBootstrap::StartAnti() {
    Store::PlayerProfile profile = co_await Store::Account(Engine::World::Current()).FetchProfile();
    Store::Compliance(Engine::World::Current()).StartUp(profile.OpenId);
}

void PlatformBootstrap::AntiCallback(int code, const std::string& message) {
    if (succeeded) return;  // the game scene is on its way: a late or repeated answer changes nothing
    if (code == Store::ComplianceCode::MayPlay) {
        // Set before the handler runs, so a failure or a second answer raised from inside it is
        // ignored.
        succeeded = true;
        Engine::Log::Info("实名认证成功");
        if (OnLoginSuccess) OnLoginSuccess();
        return;
    }
    Fail(code, message);
}

void PlatformBootstrap::Fail(int code, const std::string& message) {
    if (succeeded) return;
    // A failure latches nothing: succeeded stays false, so a later MayPlay answer still lets the
    // player in.
    if (OnLoginFail) OnLoginFail(code, message);
}

}  // namespace Korvane
