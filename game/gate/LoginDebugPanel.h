#pragma once
/// LoginDebugPanel: an on-screen panel of buttons for trying the store services by hand (sign in, verify,
/// sign out), drawn in the immediate-mode overlay. Shown on the splash only when the setting "debug.loginPanel"
/// is 1. It logs what the services answer, with the player's ids in a redacted form.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Task.h"

namespace Korvane {

class LoginDebugPanel : public Engine::Component {
public:
    static constexpr const char* SettingKey = "debug.loginPanel";

    /// Font sizes of the panel's buttons and labels.
    struct Skin {
        int buttonFontSize = 20;
        int labelFontSize = 30;
    } demoSkin;

    Engine::Task<> toLogin();
    Engine::Task<> startLogin();
    Engine::Task<> toVery();
    void Logout();

    /// An id as the log may show it: its first and last two characters, the rest starred.
    static std::string Redact(const std::string& id);
    /// The last line the panel logged, as its label shows it.
    const std::string& Status() const { return status; }

protected:
    void Start() override;
    void OnGUI() override;

private:
    void Write(const std::string& line);
    /// Fetches the signed-in player's profile and writes it, or what went wrong.
    Engine::Task<> writeProfile();
    std::string status;
};

}  // namespace Korvane
