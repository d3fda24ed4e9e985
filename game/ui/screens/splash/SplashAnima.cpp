/*
 * Leads from the title animation to the sign-in and shows its refusals. Start finds the parts,
 * hides the page and the notice, and starts the animation, whose end calls BootStrap. That makes
 * the kept PlatformBootstrap object and hooks its two answers: success loads the game scene,
 * failure comes back to OnLoginFail, which picks a notice and perhaps a retry. The retries call
 * the same bootstrap again, and the shared retrying flag keeps them from overlapping.
 */
#include "game/ui/screens/splash/SplashAnima.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "engine/store/StoreServices.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FPSDisplay.h"
#include "engine/ui/Text.h"
#include "game/gate/LoginDebugPanel.h"
#include "game/gate/PlatformBootstrap.h"
#include "game/ui/UiText.h"
#include "game/ui/screens/splash/PrincipleView.h"

namespace Korvane {

namespace Code = Engine::Store::ComplianceCode;

namespace {

// Accepts a null start object, so one missing parent gives a logged error and a null for each part
// under it instead of a crash.
template <class T>
T* Part(Engine::GameObject* from, const std::string& path) {
    Engine::GameObject* go = from ? from->Find(path) : nullptr;
    T* part = go ? go->GetComponent<T>() : nullptr;
    if (!part) Engine::Log::Error("SplashAnima: missing part " + path);
    return part;
}

}  // namespace

bool SplashAnima::principleAgreed() const {
    // An unset key and any value but 1 count as not agreed.
    return Engine::Settings::HasKey("principle") && Engine::Settings::GetInt("principle") == 1;
}

void SplashAnima::setPrincipleAgreed(bool agreed) { Engine::Settings::SetInt("principle", agreed ? 1 : 0); }

PlatformBootstrap* SplashAnima::Bootstrap() const {
    // Null until BootStrap has run, and again once the object is gone; callers must check.
    Engine::GameObject* go = bootStrap.Get();
    return go ? go->GetComponent<PlatformBootstrap>() : nullptr;
}

// The title's own parts are searched from this object, but the notice and the agreement page from
// its parent, so the splash must sit beside them in the scene.
void SplashAnima::FindParts() {
    Engine::GameObject* self = GetGameObject();
    Engine::Transform* parentTransform = GetTransform()->GetParent();
    Engine::GameObject* scene = parentTransform ? parentTransform->GetGameObject() : nullptr;
    group = GetComponent<Engine::CanvasGroup>();
    cnText = Part<Engine::Text>(self, "Cn");
    antiAddictionTip = scene ? scene->Find("Tip") : nullptr;
    Engine::GameObject* tip = antiAddictionTip.Get();
    antiAddictionContent = Part<Engine::Text>(tip, "Main/Content");
    antiAddictionDetail = Part<Engine::Text>(tip, "Main/Detail");
    continButton = Part<Engine::Button>(tip, "Main/BtnHub/ContinueBtn");
    continueText = Part<Engine::Text>(tip, "Main/BtnHub/ContinueBtn/Text");
    quitButton = Part<Engine::Button>(tip, "Main/BtnHub/QuitBtn");
    principle = Part<PrincipleView>(scene, "PrincipleView");
}

void SplashAnima::Start() {
    FindParts();
    if (PrincipleView* page = principle.Get()) {
        // The agreement is stored before the sign-in starts.
        page->OnConfirmed = [this] {
            setPrincipleAgreed(true);
            if (PrincipleView* p = principle.Get()) p->GetGameObject()->SetActive(false);
            BootStrap();
        };
        page->GetGameObject()->SetActive(false);
    }
    if (Engine::Button* quit = quitButton.Get()) {
        // Drops earlier listeners so that one press asks to quit once.
        quit->OnClick().RemoveAllListeners();
        quit->OnClick().AddListener([] {
            Engine::Log::Info("start-up: the player quit");
            Engine::World::Current().RequestQuit();
        });
    }
    HideNotice();
    // Both debug objects are opt-in: an unset key reads as 0 and makes nothing.
    if (Engine::Settings::GetInt(LoginDebugPanel::SettingKey, 0) == 1)
        Engine::World::Current().CreateGameObject("LoginDebugPanel")->AddComponent<LoginDebugPanel>();
    if (Engine::Settings::GetInt(FpsSettingKey, 0) == 1)
        Engine::World::Current().CreateGameObject("FPSDisplay")->AddComponent<Engine::FPSDisplay>();
    Animate();
}

// The pause ends at 0.3 s and the three tweens start there together: the fade ends at 4.3 s, the
// scale at 4.8 s and the letter spacing at 5.3 s, which is AnimationSeconds. Change that constant
// along with these durations.
void SplashAnima::Animate() {
    auto sequence = Engine::Sequence::Create().AppendInterval(0.3f);
    if (Engine::CanvasGroup* g = group.Get()) {
        // Made invisible at once, so the title does not show during the pause before the fade.
        g->SetAlpha(0);
        sequence.Append(Engine::Tween::Fade(g, 1, 4).SetEase(Engine::Ease::OutQuart));
    }
    sequence.Join(Engine::Tween::Scale(GetTransform(), 1.05f, 4.5f).SetEase(Engine::Ease::OutQuart));
    if (Engine::Text* cn = cnText.Get()) sequence.Join(Engine::Tween::LetterSpacing(cn, 40, 5));
    // Linked to this component: a splash gone before the end starts nothing.
    sequence.SetLink(this).OnComplete([this] { BootStrap(); });
}

void SplashAnima::Principle() {
    if (principleAgreed()) {
        BootStrap();
        return;
    }
    if (PrincipleView* page = principle.Get()) page->GetGameObject()->SetActive(true);
}

void SplashAnima::BootStrap() {
    // The handle is the once-only guard: it holds while the object lives.
    if (bootStrap) return;
    Engine::World& world = Engine::World::Current();
    Engine::GameObject* go = world.CreateGameObject(PlatformBootstrap::ObjectName);
    // Kept across scene loads, because success loads another scene while this object must go on
    // living.
    world.DontDestroyOnLoad(go);
    bootStrap = go;
    auto* bootstrap = go->AddComponent<PlatformBootstrap>();
    // Captures nothing, so it works whether or not the splash still exists.
    bootstrap->OnLoginSuccess = [] { Engine::World::Current().LoadScene(GameScene); };
    // Through a handle: the bootstrap outlives the splash, and an answer may come after the splash is gone.
    bootstrap->OnLoginFail = [self = Engine::Ref<SplashAnima>(this)](int code, const std::string& message) {
        if (SplashAnima* splash = self.Get()) splash->OnLoginFail(code, message);
    };
}

// Codes the player can act on pass a label and a retry; the two time limits pass null for both,
// which leaves the notice without a continue button.
void SplashAnima::OnLoginFail(int code, const std::string& message) {
    switch (code) {
        case Code::NotLoggedIn:
            // The label's c_str() is valid only until this call returns, so ShowNotice has to use
            // it at once and must not store the pointer.
            ShowNotice(UiText::Get("notice.notLoggedIn"), message, UiText::Get("notice.goLogin").c_str(),
                       &SplashAnima::RetryLogin);
            break;
        case Code::OutsideHours: ShowNotice(UiText::Get("notice.minorHours"), message, nullptr, nullptr); break;
        case Code::TimeLimitReached: ShowNotice(UiText::Get("notice.dailyLimit"), message, nullptr, nullptr); break;
        case Code::NotVerified:
            ShowNotice(UiText::Get("notice.notVerified"), message, UiText::Get("notice.goVerify").c_str(),
                       &SplashAnima::RetryVerification);
            break;
        default: break;
    }
}

void SplashAnima::ShowNotice(const std::string& content, const std::string& message, const char* continueLabel,
                             Engine::Task<> (SplashAnima::*action)()) {
    Engine::Log::Info("start-up notice: " + content);
    if (Engine::Text* text = antiAddictionContent.Get()) text->SetText(content);
    if (Engine::Text* detail = antiAddictionDetail.Get()) {
        // The platform's words are shown as they are: a tag in them is text, not markup.
        detail->SetRichText(false);
        detail->SetText(message);
    }
    if (Engine::Button* button = continButton.Get()) {
        // The same button serves every notice; without this an earlier notice's action would run
        // along with the new one.
        button->OnClick().RemoveAllListeners();
        button->GetGameObject()->SetActive(action != nullptr);
        if (action) {
            // A notice may arrive while a retry still runs, for example a NotLoggedIn answer
            // before Login has completed. Its button then starts dead, and the end of the retry
            // enables it.
            button->SetInteractable(!retrying);
            button->OnClick().AddListener([this, action] {
                // Tested again at the click, since the state may have changed after the notice was
                // shown. The task runs on its own; nobody awaits it.
                if (!retrying) (this->*action)().Forget();
            });
        }
    }
    // With a null label the old text stays, unseen because the button is hidden in those cases.
    if (Engine::Text* label = continueText.Get(); label && continueLabel) label->SetText(continueLabel);
    if (Engine::GameObject* tip = antiAddictionTip.Get()) tip->SetActive(true);
}

void SplashAnima::HideNotice() {
    if (Engine::GameObject* tip = antiAddictionTip.Get()) tip->SetActive(false);
}

// Both retries hide the notice before they start (an answer that comes while they run shows its own notice,
// which hiding afterwards would take away) and keep the button dead until they end, so taps start one session.
Engine::Task<> SplashAnima::RetryLogin() {
    PlatformBootstrap* bootstrap = Bootstrap();
    if (!bootstrap || retrying) co_return;
    retrying = true;
    if (Engine::Button* button = continButton.Get()) button->SetInteractable(false);
    HideNotice();
    co_await bootstrap->Login();
    retrying = false;
    if (Engine::Button* button = continButton.Get()) button->SetInteractable(true);
}

Engine::Task<> SplashAnima::RetryVerification() {
    PlatformBootstrap* bootstrap = Bootstrap();
    if (!bootstrap || retrying) co_return;
    retrying = true;
    if (Engine::Button* button = continButton.Get()) button->SetInteractable(false);
    HideNotice();
    // Filled by the handlers below and acted on only after retrying is cleared, so that a notice
    // shown in answer gets a live button.
    std::string error;
    try {
        co_await bootstrap->StartAnti();
    } catch (const Engine::Store::PlatformError& e) {
        error = "encounter exception:" + std::to_string(e.Code) + " message:" + e.Message;
    } catch (const std::exception& e) {
        error = std::string("encounter exception:") + e.what();
    }
    retrying = false;
    if (Engine::Button* button = continButton.Get()) button->SetInteractable(true);
    if (!error.empty()) {
        Engine::Log::Warning(error);
        // The bootstrap is looked up again because it may have gone during the wait. The failure
        // is passed on as NotLoggedIn, the code whose notice offers a new login rather than
        // another verification.
        if (PlatformBootstrap* b = Bootstrap()) b->Fail(Code::NotLoggedIn, "");
    }
}

}  // namespace Korvane
