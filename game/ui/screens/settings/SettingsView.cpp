/*
 * Connects the controls of the settings panel to the engine services that hold the settings. The
 * view keeps no copy of a value: ShowSettings reads the current state from the audio system,
 * localization, window and settings store, and each listener writes a change straight back to the
 * same place. Awake finds the controls, fills them, and only then adds the listeners. Closing is
 * merely requested, by an event that the controller answers.
 */
#include "game/ui/screens/settings/SettingsView.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "engine/platform/WindowControl.h"
#include "framework/core/IViewEventCenter.h"
#include "framework/localization/Localization.h"
#include "game/interface/ComponentProvider.h"
#include "game/ui/UiEvents.h"

namespace Korvane {

namespace {
void PlayClick() {
    if (ISoundCenter* sound = ComponentProvider::SoundCenter()) sound->PlayUISound("btn_click");
}
Engine::World& ViewWorld(const Engine::Component& c) { return c.GetGameObject()->GetWorld(); }
}  // namespace

void SettingsView::Awake() {
    BaseGameView::Awake();
    music = FindComponent<Engine::Slider>("Main/Music");
    effects = FindComponent<Engine::Slider>("Main/Effects");
    mute = FindComponent<Engine::Toggle>("Main/Mute");
    chinese = FindComponent<Engine::Toggle>("Main/Language/Chinese");
    english = FindComponent<Engine::Toggle>("Main/Language/English");
    fullscreen = FindComponent<Engine::Toggle>("Main/Fullscreen");
    pauseOnFocus = FindComponent<Engine::Toggle>("Main/PauseOnFocus");
    doneBtn = FindComponent<Engine::Button>("Main/DoneBtn");
    closeBtn = FindComponent<UI::CloseBtnBehaviour>("CloseBtn");
    // Filled before any listener exists; the setters used are also the silent ones, so opening the
    // panel neither clicks nor writes a setting.
    ShowSettings();

    // The controls are children of the view and go with it, so `this` outlives every change they report.
    if (Engine::Slider* s = music.Get())
        s->OnValueChanged().AddListener(
            [this](float v) { Engine::AudioSystem::For(ViewWorld(*this)).SetBusVolume(Engine::AudioBus::Music, v); });
    if (Engine::Slider* s = effects.Get())
        s->OnValueChanged().AddListener(
            [this](float v) { Engine::AudioSystem::For(ViewWorld(*this)).SetBusVolume(Engine::AudioBus::Effects, v); });
    if (Engine::Toggle* t = mute.Get())
        t->OnValueChanged().AddListener([this](bool on) {
            // Muted first, clicked second, so the click is played under the new state: switching
            // mute off is confirmed with a sound.
            Engine::AudioSystem::For(ViewWorld(*this)).SetMuted(on);
            PlayClick();
        });
    // Makes the listener for one language. It keeps only the pointer to the code, so pass a string
    // literal or something else that lives as long as the toggle.
    auto language = [](const char* code) {
        return [code](bool on) {
            // A toggle going off is ignored. When a choice turns the other language's toggle off
            // too, only the one going on clicks and changes the language.
            if (!on) return;
            PlayClick();
            if (auto* texts = UIFrameWork::UiSingleton<UIFrameWork::Localization>::Instance()) texts->ChangeLanguage(code);
        };
    };
    if (Engine::Toggle* t = chinese.Get()) t->OnValueChanged().AddListener(language("zh-cn"));
    if (Engine::Toggle* t = english.Get()) t->OnValueChanged().AddListener(language("en"));
    if (Engine::Toggle* t = fullscreen.Get())
        t->OnValueChanged().AddListener([this](bool on) {
            PlayClick();
            Engine::WindowControl& window = Engine::WindowControl::For(ViewWorld(*this));
            // A platform that refuses leaves the window as it was; the switch says so.
            if (!window.SetFullscreen(on))
                if (Engine::Toggle* f = fullscreen.Get()) f->SetIsOnWithoutNotify(window.IsFullscreen());
        });
    if (Engine::Toggle* t = pauseOnFocus.Get())
        t->OnValueChanged().AddListener([this](bool on) {
            PlayClick();
            // Stored as 1 or 0 under the key that ShowSettings reads back.
            ViewWorld(*this).Settings().SetInt(Engine::World::pauseOnFocusLossKey, on ? 1 : 0);
        });
    if (Engine::Button* b = doneBtn.Get()) b->OnClick().AddListener([this] { PostClose(); });
    if (UI::CloseBtnBehaviour* c = closeBtn.Get()) c->OnClicked().AddListener([this] { PostClose(); });
}

// Shared by the done and the close button. It leaves the panel open; without an event centre only
// the click sounds.
void SettingsView::PostClose() {
    PlayClick();
    if (UIFrameWork::IViewEventCenter* center = ViewEventCenter()) UiEvents::SettingsClose.RaiseOn(*center);
}

// Safe to call again after the listeners are added, since the WithoutNotify setters do not run
// them.
void SettingsView::ShowSettings() {
    Engine::World& world = ViewWorld(*this);
    Engine::AudioSystem& audio = Engine::AudioSystem::For(world);
    if (Engine::Slider* s = music.Get()) s->SetValueWithoutNotify(audio.BusVolume(Engine::AudioBus::Music));
    if (Engine::Slider* s = effects.Get()) s->SetValueWithoutNotify(audio.BusVolume(Engine::AudioBus::Effects));
    if (Engine::Toggle* t = mute.Get()) t->SetIsOnWithoutNotify(audio.Muted());
    auto* texts = UIFrameWork::UiSingleton<UIFrameWork::Localization>::Instance();
    // Any code other than "en", and a missing localization, shows as Chinese, so exactly one of
    // the two toggles is set on.
    const bool isEnglish = texts && texts->LanguageCode() == "en";
    if (Engine::Toggle* t = chinese.Get()) t->SetIsOnWithoutNotify(!isEnglish);
    if (Engine::Toggle* t = english.Get()) t->SetIsOnWithoutNotify(isEnglish);
    if (Engine::Toggle* t = fullscreen.Get()) t->SetIsOnWithoutNotify(Engine::WindowControl::For(world).IsFullscreen());
    // A key that was never saved reads as 1, so the switch starts on.
    if (Engine::Toggle* t = pauseOnFocus.Get())
        t->SetIsOnWithoutNotify(world.Settings().GetInt(Engine::World::pauseOnFocusLossKey, 1) != 0);
}

}  // namespace Korvane
