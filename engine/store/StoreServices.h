#pragma once
/// The store platform's account and minors' play-time compliance services, as the game calls them. A desktop
/// has no store platform, so each world gets the simulated services (SimulatedStore.h) unless a test or a port
/// puts in its own with Use(). Every answer comes back on the main thread, in a later frame than the call.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Task.h"

namespace Engine {
class World;
}

namespace Engine::Store {

/// A refusal from the platform: its error code (80002: the player cancelled the sign-in) and its message.
struct PlatformError : std::runtime_error {
    PlatformError(int code, std::string message);
    int Code;
    std::string Message;
};

/// The signed-in player's profile. The union id is the same across the maker's games, the open id is this game's.
struct PlayerProfile {
    std::string OpenId;
    std::string UnionId;
    std::string Nickname;
};

class IAccountService {
public:
    virtual ~IAccountService() = default;
    virtual void Init(const std::string& clientId) = 0;
    /// The stored access token; fails with a PlatformError when no sign-in is stored.
    virtual Task<std::string> GetAccessToken() = 0;
    /// The interactive sign-in; an access token, or a PlatformError (80002 when the player cancels).
    virtual Task<std::string> Login() = 0;
    /// The signed-in player's profile; a PlatformError when it cannot be had.
    virtual Task<PlayerProfile> FetchProfile() = 0;
    virtual void Logout() = 0;
};

/// Result codes of the compliance service.
namespace ComplianceCode {
constexpr int MayPlay = 500;
constexpr int NotLoggedIn = 1000;
constexpr int OutsideHours = 1030;
constexpr int TimeLimitReached = 1050;
constexpr int NotVerified = 9002;
}  // namespace ComplianceCode

/// Error code of a sign-in the player cancelled.
constexpr int LoginCancelled = 80002;

class IComplianceService {
public:
    using ResultCallback = std::function<void(int code, const std::string& message)>;
    virtual ~IComplianceService() = default;
    virtual void Init(const std::string& gameId, bool showSwitchAccount, bool useAgeRange) = 0;
    /// Replaces the callback that later results go to.
    virtual void SetResultCallback(ResultCallback callback) = 0;
    /// Starts a session for the user; its result comes to the callback later.
    virtual void StartUp(const std::string& userId) = 0;
};

/// The world's services (the simulated ones unless Use put others in). They go with the world.
/// @warning Put services in with Use before the first call: a sign-in or fetch in flight in a replaced account
/// service would resume into it.
IAccountService& Account(World& world);
IComplianceService& Compliance(World& world);
void Use(World& world, std::unique_ptr<IAccountService> account);
void Use(World& world, std::unique_ptr<IComplianceService> compliance);

}  // namespace Engine::Store
