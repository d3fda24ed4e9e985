#pragma once
/// PlatformBootstrap: signs the player in with the store platform's account service, then starts the minors'
/// play-time compliance service for them, and reports its answer: OnLoginSuccess on the first "may play",
/// OnLoginFail(code, message) for every other answer and for any sign-in or profile failure (as "not logged in",
/// so the player always gets a notice to retry or quit). Lives on the kept "BootStrap" object.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Task.h"

namespace Korvane {

class PlatformBootstrap : public Engine::Component {
public:
    /// Name of the object it lives on, kept across scene loads.
    static constexpr const char* ObjectName = "BootStrap";
    /// Settings holding the game's client id and client token at the store platform.
    static constexpr const char* ClientIdKey = "platform.clientId";
    static constexpr const char* ClientTokenKey = "platform.clientToken";
    /// Dummy values for a desktop without the platform: 18 lower-case letters and digits; 40 mixed-case ones.
    static constexpr const char* DefaultClientId = "mrl2026desktop0001";
    static constexpr const char* DefaultClientToken = "MireloDesktopClientToken00000000000000Ab";

    std::function<void()> OnLoginSuccess;
    std::function<void(int code, const std::string& message)> OnLoginFail;

    const std::string& ClientId() const { return clientId; }
    /// True once the compliance service said the player may play; later answers are ignored.
    bool Succeeded() const { return succeeded; }

    /// Initialises both services with the client id and hands the compliance service our result callback.
    void InitPlatformSdk();
    /// Sign-in, then the compliance start. Never throws: a failure ends in OnLoginFail(1000).
    Engine::Task<> Login();
    /// The stored sign-in, else the interactive one; false when neither worked.
    Engine::Task<bool> LoginPlatform();
    /// Fetches the profile and starts the compliance session for its open id. Throws when the fetch fails.
    Engine::Task<> StartAnti();
    void AntiCallback(int code, const std::string& message);
    /// Hands a failure to OnLoginFail, unless the player is already through.
    void Fail(int code, const std::string& message);

protected:
    void Awake() override;
    void Start() override;

private:
    std::string clientId;
    /// Held beside the id as the platform hands it out; no call needs it, and it is never logged or shown.
    std::string clientToken;
    std::string userId;
    bool succeeded = false;
};

}  // namespace Korvane
