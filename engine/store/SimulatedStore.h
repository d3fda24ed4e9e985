#pragma once
/// Simulated store services for a machine without the store platform. Their answers come from settings, read at
/// each call, so a tester can walk every path of the start-up gate:
///
/// | setting | values (default first) | |
/// |---|---|---|
/// | "store.signedIn" | 1, 0 | a sign-in is stored (the stored token is there) |
/// | "store.login" | "ask", "ok", "cancel", "error" | the interactive sign-in: "ask" shows the sign-in screen |
/// | "store.profile" | "ok", "error" | the profile fetch |
/// | "store.compliance" | "500" | result codes, one per session started, the last one repeating ("1000,500") |
/// | "store.complianceMessage" | "" | replaces the message that comes with every result |
/// | "store.delay" | 0.2 | seconds before each answer comes |
///
/// Answers come on the main thread after the delay, never inside the call. A sign-in that succeeded is stored
/// for the rest of the run, a log-out forgets it; neither is written to the settings.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/store/StoreServices.h"

namespace Engine {
class GameObject;
}

namespace Engine::Store {

class SimulatedAccount final : public IAccountService {
public:
    explicit SimulatedAccount(World& owner) : world(owner) {}
    void Init(const std::string& clientId) override;
    Task<std::string> GetAccessToken() override;
    Task<std::string> Login() override;
    Task<PlayerProfile> FetchProfile() override;
    void Logout() override;

    bool SignedIn() const;
    /// The sign-in screen while the interactive sign-in waits for the player, else nothing.
    GameObject* SignInScreen() const { return screen.Get(); }

    /// Resource of the sign-in screen, put on a canvas of its own above every other.
    static constexpr const char* SignInScreenTemplate = "Prefab/Store/SignInScreen";

private:
    Task<std::string> AskThePlayer();
    float Delay() const;

    World& world;
    std::string clientId;
    std::optional<bool> signedInThisRun;  ///< a sign-in or log-out of this run, over the setting
    Ref<GameObject> screen;
};

class SimulatedCompliance final : public IComplianceService {
public:
    explicit SimulatedCompliance(World& owner) : world(owner) {}
    ~SimulatedCompliance() override { *alive = nullptr; }
    SimulatedCompliance(const SimulatedCompliance&) = delete;
    SimulatedCompliance& operator=(const SimulatedCompliance&) = delete;
    void Init(const std::string& gameId, bool showSwitchAccount, bool useAgeRange) override;
    void SetResultCallback(ResultCallback callback) override;
    void StartUp(const std::string& userId) override;

    /// Sessions started so far.
    int Sessions() const { return sessions; }
    /// The codes of a "store.compliance" value; 500 when it holds none.
    static std::vector<int> ParseCodes(const std::string& text);
    /// The message that comes with a code.
    static std::string MessageFor(int code);

private:
    World& world;
    ResultCallback callback;  ///< the one set when an answer comes gets it
    int sessions = 0;
    /// Read by answers in flight: a service replaced (Use) before they come sends nothing.
    std::shared_ptr<SimulatedCompliance*> alive = std::make_shared<SimulatedCompliance*>(this);
};

}  // namespace Engine::Store
