#pragma once
/// SplashAnima: the splash scene's title. It plays the title animation (fade in, a slight grow, the Chinese
/// name's letters spreading), then makes the kept "BootStrap" object whose PlatformBootstrap signs the player in
/// and asks the compliance service; "may play" loads the game scene, other answers show the blocking notice
/// ("Tip") with its quit button and, where the player can fix it, a button to retry.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/screens/splash/PrincipleView.h"

namespace Korvane {

class PlatformBootstrap;

class SplashAnima : public Engine::Component {
public:
    static constexpr int GameScene = 1;
    /// Seconds from the start to the bootstrap: a 0.3 s pause, then the longest tween (5 s).
    static constexpr float AnimationSeconds = 5.3f;
    /// Setting that makes the splash show the frame-time readout.
    static constexpr const char* FpsSettingKey = "debug.fps";

    /// The persistent integer setting "principle" is 1.
    bool principleAgreed() const;
    void setPrincipleAgreed(bool agreed);

    /// Makes the "BootStrap" object (once: a second call while it lives does nothing).
    void BootStrap();
    /// The agreement step: straight to BootStrap once agreed, else the agreement page, whose confirm agrees.
    void Principle();
    /// Shows the notice for a compliance code; codes it does not know change nothing.
    void OnLoginFail(int code, const std::string& message);

    PlatformBootstrap* Bootstrap() const;
    Engine::GameObject* Notice() const { return antiAddictionTip.Get(); }
    Engine::Text* NoticeContent() const { return antiAddictionContent.Get(); }
    /// The platform's own message under the notice, shown as plain text.
    Engine::Text* NoticeDetail() const { return antiAddictionDetail.Get(); }
    Engine::Button* ContinueButton() const { return continButton.Get(); }
    Engine::Text* ContinueText() const { return continueText.Get(); }
    Engine::Button* QuitButton() const { return quitButton.Get(); }
    PrincipleView* Agreement() const { return principle.Get(); }

protected:
    void Start() override;

private:
    void FindParts();
    void Animate();
    void ShowNotice(const std::string& content, const std::string& message, const char* continueLabel,
                    Engine::Task<> (SplashAnima::*action)());
    void HideNotice();
    Engine::Task<> RetryLogin();
    Engine::Task<> RetryVerification();

    Engine::Ref<Engine::CanvasGroup> group;
    Engine::Ref<Engine::Text> cnText;
    Engine::Ref<Engine::GameObject> antiAddictionTip;
    Engine::Ref<Engine::Text> antiAddictionContent;
    Engine::Ref<Engine::Text> antiAddictionDetail;
    Engine::Ref<Engine::Button> continButton;
    Engine::Ref<Engine::Text> continueText;
    Engine::Ref<Engine::Button> quitButton;
    Engine::Ref<PrincipleView> principle;
    Engine::Ref<Engine::GameObject> bootStrap;
    bool retrying = false;  ///< a retry runs: the continue button does nothing until it ends
};

}  // namespace Korvane
