#pragma once
/// KeyboardShortcuts: what the keys do, for the whole run. F11 switches full screen; Ctrl+Q quits as closing the
/// window does (the progress is saved on the way out); Esc presses the top screen's cancel button (its close),
/// or opens the pause menu ("pause.enter") when the top screen has none;
/// Space and Enter press the top screen's default button. Every press goes through the button's own click
/// path (KeyShortcut), so a key never does what a tap could not.
#include "engine/core/Singletons.h"
#include "game/ui/widgets/KeyShortcut.h"

namespace Korvane {

class KeyboardShortcuts final : public Engine::SingletonComponent<KeyboardShortcuts> {
public:
    /// The marked button of the role on the screen drawn on top of all screens that mark any; nullptr when
    /// that screen has none of the role, or no screen marks a button.
    static UI::KeyShortcut* TopShortcut(Engine::World& world, UI::KeyShortcut::Role role);

protected:
    void Update() override;
};

}  // namespace Korvane
