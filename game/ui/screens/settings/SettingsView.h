#pragma once
/// SettingsView: the settings panel: the music and effects volumes (sliders), mute, the language (Chinese or
/// English), full screen, and whether the game pauses while its window is in the background. A change takes
/// effect at once and is saved at once; the done and close buttons post "settings.close", and the controller
/// closes the panel. A full-screen backdrop under the panel takes every click.
///
/// Template "Prefab/UI/SettingsView": "Main/Music", "Main/Effects" (Sliders), "Main/Mute",
/// "Main/Language/Chinese", "Main/Language/English", "Main/Fullscreen", "Main/PauseOnFocus" (Toggles),
/// "Main/DoneBtn" (Button), "CloseBtn" (CloseBtnBehaviour).
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/views/BaseGameView.h"
#include "game/ui/widgets/CloseBtnBehaviour.h"

namespace Korvane {

class SettingsView : public UIFrameWork::BaseGameView {
public:
    /// Puts the settings as they are now on the controls, without acting on them.
    void ShowSettings();

    Engine::Slider* MusicSlider() const { return music.Get(); }
    Engine::Slider* EffectsSlider() const { return effects.Get(); }
    Engine::Toggle* MuteToggle() const { return mute.Get(); }
    Engine::Toggle* ChineseToggle() const { return chinese.Get(); }
    Engine::Toggle* EnglishToggle() const { return english.Get(); }
    Engine::Toggle* FullscreenToggle() const { return fullscreen.Get(); }
    Engine::Toggle* PauseOnFocusToggle() const { return pauseOnFocus.Get(); }
    Engine::Button* DoneBtn() const { return doneBtn.Get(); }
    UI::CloseBtnBehaviour* CloseBtn() const { return closeBtn.Get(); }

protected:
    void Awake() override;

private:
    void PostClose();
    Engine::Ref<Engine::Slider> music, effects;
    Engine::Ref<Engine::Toggle> mute, chinese, english, fullscreen, pauseOnFocus;
    Engine::Ref<Engine::Button> doneBtn;
    Engine::Ref<UI::CloseBtnBehaviour> closeBtn;
};

}  // namespace Korvane
