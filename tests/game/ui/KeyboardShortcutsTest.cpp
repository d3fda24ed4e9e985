// The keys: F11, Ctrl+Q, and Esc, Space and Enter pressing the marked buttons of the screen on top, through
// the buttons' own click paths.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/KeyInput.h"
#include "engine/platform/Settings.h"
#include "engine/platform/WindowControl.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/ui/KeyboardShortcuts.h"
#include "game/ui/widgets/CloseBtnBehaviour.h"
#include "game/ui/widgets/KeyShortcut.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using Engine::Key;
using Korvane::KeyboardShortcuts;
using Korvane::UI::KeyShortcut;

// Fixture for key presses sent to a small stack of screens. The constructor creates the
// KeyboardShortcuts object before any frame runs; tests then place screens on canvases, mark
// buttons with a role, press keys and read `log` to see which buttons answered.
class KeyboardShortcutsTest : public Testing::WorldTest {
protected:
    KeyboardShortcutsTest() : keys(W()) { KeyboardShortcuts::Instance(); }

    // A higher sorting order puts the canvas, with all its screens, above one with a lower order.
    Engine::GameObject* Canvas(const char* name, int order) {
        Engine::GameObject* go = W().CreateGameObject(name, nullptr, true);
        go->AddComponent<Engine::Canvas>()->SetSortingOrder(order);
        return go;
    }
    // A screen is a plain child of its canvas. Among active siblings the one created later counts
    // as being on top.
    Engine::GameObject* Screen(Engine::GameObject* canvas, const std::string& name) {
        return W().CreateGameObject(name, canvas->GetTransform(), true);
    }
    // A button that counts its clicks in `log` under its name.
    Engine::Button* MarkedButton(Engine::GameObject* screen, const std::string& name, KeyShortcut::Role role) {
        Engine::GameObject* go = W().CreateGameObject(name, screen->GetTransform(), true);
        auto* button = go->AddComponent<Engine::Button>();
        // `name` is captured by value because the listener outlives this call. The trailing space
        // separates entries, so two clicks read as "start start ".
        button->OnClick().AddListener([this, name] { log += name + " "; });
        go->AddComponent<KeyShortcut>()->SetRole(role);
        return button;
    }
    // Queues the key and runs one frame, in which it is handled, so `log` can be read right after
    // the call.
    void Press(Key key, bool ctrl = false) {
        keys.Press(key, ctrl);
        world.Step();
    }
    Engine::ScriptedKeys keys;
    std::string log;
};

// From bottom to top the stack is Home, First, Second. First has no Default button and Home has no
// Cancel button, which lets the later steps show that a key is not passed down to a lower screen.
TEST_F(KeyboardShortcutsTest, EscSpaceAndEnterPressTheMarkedButtonsOfTheTopScreenOnly) {
    Engine::GameObject* lower = Canvas("Lower", 0);
    Engine::GameObject* upper = Canvas("Upper", 10);
    Engine::GameObject* home = Screen(lower, "Home");
    MarkedButton(home, "start", KeyShortcut::Role::Default);
    Engine::GameObject* first = Screen(upper, "First");
    MarkedButton(first, "first.close", KeyShortcut::Role::Cancel);
    Engine::GameObject* second = Screen(upper, "Second");
    MarkedButton(second, "second.close", KeyShortcut::Role::Cancel);
    Engine::Button* collect = MarkedButton(second, "second.collect", KeyShortcut::Role::Default);
    world.Step();

    struct Case {
        const char* name;
        Key key;
        const char* heard;
    };
    for (const Case& c : {Case{"Esc closes the later screen of the upper canvas", Key::Escape, "second.close "},
                          Case{"Enter presses its default button", Key::Enter, "second.collect "},
                          Case{"so does Space", Key::Space, "second.collect "},
                          Case{"other keys press nothing", Key::Other, ""}}) {
        SCOPED_TRACE(c.name);
        log.clear();
        Press(c.key);
        EXPECT_EQ(log, c.heard);
    }

    log.clear();
    // Home's start button is still active below, so the empty log also shows that a disabled
    // button does not send the key on to the next screen.
    collect->SetInteractable(false);
    Press(Key::Enter);
    EXPECT_EQ(log, "") << "a disabled button stays disabled for the keyboard";
    Press(Key::Enter, true);
    EXPECT_EQ(log, "") << "Ctrl+Enter is not Enter";

    second->SetActive(false);
    Press(Key::Escape);
    EXPECT_EQ(log, "first.close ") << "with the top screen gone, the one under it is on top";
    log.clear();
    Press(Key::Enter);
    EXPECT_EQ(log, "") << "the top screen has no default button: the one below is not pressed through it";
    // With both upper screens hidden, Home is the top one although its canvas is lower. Enter logs
    // "start " and Escape adds nothing to it.
    first->SetActive(false);
    Press(Key::Enter);
    Press(Key::Escape);
    EXPECT_EQ(log, "start ") << "Esc finds no close on the home screen";
}

// The button here is a CloseBtnBehaviour with its own OnClicked signal, and no Engine::Button is
// added, so the shortcut has to work with this type as well.
TEST_F(KeyboardShortcutsTest, EscPressesACloseButtonThroughItsOwnSignal) {
    Engine::GameObject* screen = Screen(Canvas("Upper", 10), "Guide");
    Engine::GameObject* go = W().CreateGameObject("CloseBtn", screen->GetTransform(), true);
    auto* close = go->AddComponent<Korvane::UI::CloseBtnBehaviour>();
    close->OnClicked().AddListener([this] { log += "closed "; });
    go->AddComponent<KeyShortcut>()->SetRole(KeyShortcut::Role::Cancel);
    world.Step();
    Press(Key::Escape);
    EXPECT_EQ(log, "closed ");
    close->SetEnabled(false);
    Press(Key::Escape);
    // The log is not cleared after the first press; a second close would make it "closed closed ".
    EXPECT_EQ(log, "closed ") << "a disabled close button does not close";
}

TEST_F(KeyboardShortcutsTest, F11SwitchesFullScreenAndTheChoiceIsKeptCtrlQQuits) {
    Engine::WindowControl& window = Engine::WindowControl::For(W());
    ASSERT_FALSE(window.IsFullscreen());
    Press(Key::F11);
    EXPECT_TRUE(window.IsFullscreen());
    // The stored setting follows the window: 1 after the first press and 0 after the second.
    EXPECT_EQ(W().Settings().GetInt(Engine::WindowControl::fullscreenKey), 1);
    Press(Key::F11);
    EXPECT_FALSE(window.IsFullscreen());

    // A platform that refuses leaves the window and the setting as they were.
    window.Bind([](bool) { return false; }, false);
    Press(Key::F11);
    EXPECT_FALSE(window.IsFullscreen());
    // The 0 comes from the second press. Storing the wanted state without regard to the platform's
    // answer would leave 1 here.
    EXPECT_EQ(W().Settings().GetInt(Engine::WindowControl::fullscreenKey), 0);

    Press(Key::Q);
    EXPECT_FALSE(W().QuitRequested()) << "Q alone is a letter";
    Press(Key::Q, true);
    EXPECT_TRUE(W().QuitRequested());
}

TEST_F(KeyboardShortcutsTest, APressIsSeenInTheNextFrameOnlyOnce) {
    Engine::GameObject* screen = Screen(Canvas("Upper", 10), "Result");
    MarkedButton(screen, "continue", KeyShortcut::Role::Default);
    world.Step();
    // Calls the key source directly instead of Press(), which would run the frame at once and hide
    // the moment between queueing and handling.
    keys.Press(Key::Enter);
    EXPECT_EQ(log, "") << "queued, not yet handled";
    world.Step();
    // A further frame without a new press; a key that stayed queued would log "continue " twice.
    world.Step();
    EXPECT_EQ(log, "continue ");
}

}  // namespace
