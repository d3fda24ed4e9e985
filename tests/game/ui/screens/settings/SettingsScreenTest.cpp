// The settings panel and the pause menu on the shipped content: the gear opens the panel, whose controls change
// the sound, the language, full screen and the pause-in-background switch at once and keep them; Esc opens the
// pause menu when nothing is there to close, the battle standing still while it is up, and closes the top
// screen first. Set MIRELO_PLAY_SHOTS=<folder> to keep settings.png and pause.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/KeyInput.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Settings.h"
#include "engine/platform/WindowControl.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"
#include "framework/core/IViewControllerCenter.h"
#include "framework/core/UIComponentProvider.h"
#include "framework/core/UIRoot.h"
#include "framework/localization/Localization.h"
#include "game/GameModule.h"
#include "game/data/DataCache.h"
#include "game/interface/BattleUi.h"
#include "game/ui/KeyboardShortcuts.h"
#include "game/ui/UiEvents.h"
#include "game/ui/screens/home/HomeView.h"
#include "game/ui/screens/home/HomeViewController.h"
#include "game/ui/screens/pause/PauseView.h"
#include "game/ui/screens/settings/SettingsView.h"
#include "tests/support/Canvases.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/Shots.h"

namespace {

using namespace Korvane;
namespace UIF = Korvane::UIFrameWork;
using Engine::Key;

/// The game's UI root over its two canvases, the home controller's run past the title (the overlay up).
class SettingsScreen : public ::testing::Test {
protected:
    // The canvases and the loaded data are in place before UIRoot::Init runs, and the home
    // controller is fetched only after that. The steps are separated by frames: two after Show,
    // three after HomeEnter, so each test starts with the overlay already up.
    SettingsScreen() {
        RegisterGameComponents();
        Testing::MakeScreenCanvas(W(), "UICanvas", 0);
        Testing::MakeUpperCanvas(W());
        DataCache::Instance()->LoadData();
        UIF::UIRoot::Init();
        KeyboardShortcuts::Instance();
        // The returned task is stored in a member, so it lives as long as the fixture rather than
        // ending with this statement.
        home = UIF::UIComponentProvider::ViewControllerCenter()->GetViewController<HomeViewController>()->Show();
        world.Step(2);
        UiEvents::HomeEnter.Raise();
        world.Step(3);
    }
    // This body runs before the members are destroyed, so the UI root is released while the world
    // still exists. The resets clear state shared by the whole process, including the screen size
    // that Shoot may have set.
    ~SettingsScreen() override {
        UIF::UIRoot::Release();
        BattleUi::Reset();
        Engine::Screen::Reset();
    }
    Engine::World& W() { return world.World(); }
    // Returns the first view whose object is not doomed, or null. A closed screen that the world
    // still lists therefore counts as gone, which is what the null checks in the tests rely on.
    template <class T>
    T* Live() {
        for (T* view : W().FindObjectsOfType<T>())
            if (!view->GetGameObject()->IsDoomed()) return view;
        return nullptr;
    }
    void Tap(const Engine::GameObject* go) {
        // A fatal assertion here leaves only Tap, not the calling test, which runs on to its next
        // check.
        ASSERT_NE(go, nullptr);
        pointer.Tap(*Engine::ScriptedInput::CentreOf(go));
        world.Step(3);
    }
    void Press(Key key) {
        keys.Press(key);
        world.Step(3);
    }
    /// Drags along a slider from its left end to a share of its width.
    void Slide(const Engine::GameObject* slider, float share) {
        const Engine::RectTransform* rt = slider->GetTransform()->AsRect();
        const Engine::Rect r = rt->GetRect();
        // Turns a share of the width into a point at mid height. For a rect starting at x = -100
        // with width 200, a share of 0.3 gives -100 + 200 * 0.3 = -40 in the slider's own space,
        // which TransformPoint then converts.
        const auto at = [&](float s) {
            return Engine::Vector2(rt->TransformPoint(Engine::Vector3(r.x + r.width * s, r.y + r.height / 2, 0)));
        };
        // The press lands 5% in from the left edge, inside the rect. The move then carries the
        // pointer to the target before the release at the same point.
        pointer.Press(at(0.05f));
        pointer.Move(at(share));
        pointer.Release(at(share));
        world.Step(3);
    }
    void Shoot(const std::string& name) {
        // Without the variable the screen size is left alone. With it, the new size lasts until
        // the fixture's destructor, so later taps in the same test are made at 720 by 1280.
        if (!std::getenv("MIRELO_PLAY_SHOTS")) return;
        Engine::Screen::SetSize(720, 1280);
        Testing::RenderShot(W(), 720, 1280, name);
    }

    // Must stay the first member: pointer and keys are built from it, and members are destroyed in
    // reverse order, so the world outlasts both of them and the home task.
    Testing::HeadlessWorld world;
    Engine::ScriptedInput pointer{W()};
    Engine::ScriptedKeys keys{W()};
    Engine::Task<> home;
};

TEST_F(SettingsScreen, TheGearOpensThePanelWhoseControlsActAtOnceAndAreKept) {
    HomeView* overlay = Live<HomeView>();
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(overlay->SettingsBtn(), nullptr);
    Engine::AudioSystem& audio = Engine::AudioSystem::For(W());
    // Set before the panel opens, so that the slider has a known value to show.
    audio.SetBusVolume(Engine::AudioBus::Music, 0.8f);
    Tap(overlay->SettingsBtn()->GetGameObject());
    SettingsView* view = Live<SettingsView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->MusicSlider() && view->EffectsSlider() && view->MuteToggle() && view->ChineseToggle() &&
                view->EnglishToggle() && view->FullscreenToggle() && view->PauseOnFocusToggle());
    EXPECT_FLOAT_EQ(view->MusicSlider()->GetValue(), 0.8f) << "the panel shows the settings as they are";
    EXPECT_TRUE(view->ChineseToggle()->IsOn());
    EXPECT_TRUE(view->PauseOnFocusToggle()->IsOn()) << "on unless switched off";
    Shoot("settings.png");

    Slide(view->MusicSlider()->GetGameObject(), 0.3f);
    // The live bus and the stored setting are checked separately: one proves the drag acts at
    // once, the other that it is kept. The tolerance accepts 0.28 to 0.32, since the value comes
    // from a pointer position.
    EXPECT_NEAR(audio.BusVolume(Engine::AudioBus::Music), 0.3f, 0.02f);
    EXPECT_NEAR(W().Settings().GetFloat(Engine::AudioSystem::musicVolumeKey), 0.3f, 0.02f);
    Slide(view->EffectsSlider()->GetGameObject(), 0.6f);
    EXPECT_NEAR(audio.BusVolume(Engine::AudioBus::Effects), 0.6f, 0.02f);
    Tap(view->MuteToggle()->GetGameObject());
    EXPECT_TRUE(audio.Muted());
    Tap(view->FullscreenToggle()->GetGameObject());
    EXPECT_TRUE(Engine::WindowControl::For(W()).IsFullscreen());
    Tap(view->PauseOnFocusToggle()->GetGameObject());
    // The fallback is 1, so a key that was never written would fail here; reading 0 proves the tap
    // stored the switch.
    EXPECT_EQ(W().Settings().GetInt(Engine::World::pauseOnFocusLossKey, 1), 0);

    // The same Text object is read again after the language changes, so the panel has to relabel
    // itself in place.
    Engine::Text* title = view->GetGameObject()->Find("Main/Title")->GetComponent<Engine::Text>();
    EXPECT_EQ(title->GetText(), "设置");
    Tap(view->EnglishToggle()->GetGameObject());
    EXPECT_EQ(UIF::UiSingleton<UIF::Localization>::Instance()->LanguageCode(), "en");
    EXPECT_EQ(title->GetText(), "Settings") << "the panel's own texts follow at once";
    EXPECT_FALSE(view->ChineseToggle()->IsOn()) << "one language at a time";
    Shoot("settings-english.png");

    Tap(view->DoneBtn()->GetGameObject());
    EXPECT_EQ(Live<SettingsView>(), nullptr);
    Tap(overlay->SettingsBtn()->GetGameObject());
    ASSERT_NE(Live<SettingsView>(), nullptr) << "and it opens again";
    // The view is looked up afresh, because the earlier pointer belongs to the panel that was
    // closed.
    EXPECT_NEAR(Live<SettingsView>()->MusicSlider()->GetValue(), 0.3f, 0.02f);
    EXPECT_TRUE(Live<SettingsView>()->EnglishToggle()->IsOn());
    UiEvents::SettingsEnter.Raise();
    world.Step(3);
    // Counts every view found, without Live's filter, so a second panel cannot hide behind the
    // first.
    EXPECT_EQ(W().FindObjectsOfType<SettingsView>().size(), 1u) << "one panel, however often it is asked for";
    Press(Key::Escape);
    EXPECT_EQ(Live<SettingsView>(), nullptr) << "Esc closes it as its close button does";
}

TEST_F(SettingsScreen, EscOpensThePauseMenuWhichHoldsTheBattleAndClosesTheTopScreenFirst) {
    Engine::Clock& clock = W().GetClock();
    world.Advance(6);  // the home's entrance has played out
    Press(Key::Escape);
    PauseView* pause = Live<PauseView>();
    ASSERT_NE(pause, nullptr) << "nothing to close: the pause menu";
    EXPECT_FLOAT_EQ(clock.TimeScale(), 0) << "the battle stands still";
    Shoot("pause.png");
    const double before = clock.Time();
    // Frames keep running while game time stands still, which is why the menu can still take input
    // below.
    world.Step(30);
    EXPECT_DOUBLE_EQ(clock.Time(), before);

    Tap(pause->SettingsBtn()->GetGameObject());
    ASSERT_NE(Live<SettingsView>(), nullptr) << "settings from the pause menu, even with the battle held";
    Press(Key::Escape);
    EXPECT_EQ(Live<SettingsView>(), nullptr) << "Esc closes the top screen first";
    EXPECT_NE(Live<PauseView>(), nullptr);
    Press(Key::Escape);
    EXPECT_EQ(Live<PauseView>(), nullptr);
    EXPECT_FLOAT_EQ(clock.TimeScale(), 1) << "the battle goes on";

    Press(Key::Escape);
    ASSERT_NE(Live<PauseView>(), nullptr);
    Press(Key::Enter);
    EXPECT_EQ(Live<PauseView>(), nullptr) << "Enter presses resume, the menu's default";
    EXPECT_FLOAT_EQ(clock.TimeScale(), 1);

    Press(Key::Escape);
    ASSERT_NE(Live<PauseView>(), nullptr);
    // Checked before the tap, so that the request seen afterwards must come from the quit button.
    EXPECT_FALSE(W().QuitRequested());
    Tap(Live<PauseView>()->QuitBtn()->GetGameObject());
    EXPECT_TRUE(W().QuitRequested());
}

}  // namespace
