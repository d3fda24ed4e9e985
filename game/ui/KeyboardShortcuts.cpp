#include "game/ui/KeyboardShortcuts.h"

#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/KeyInput.h"
#include "engine/platform/WindowControl.h"
#include "engine/ui/Canvas.h"
#include "game/ui/UiEvents.h"

namespace Korvane {

namespace {

using Rank = std::tuple<int, int>;  // the canvas's sorting order, then the screen's place under it

// Screens are the children of a canvas; a later sibling draws over an earlier one, a higher canvas over both.
Rank RankOf(const Engine::GameObject* object, const Engine::GameObject*& screen) {
    screen = object;
    for (const Engine::GameObject* g = object; g; g = g->ParentObject()) {
        if (const Engine::Canvas* canvas = g->GetComponent<Engine::Canvas>()) {
            return {canvas->GetSortingOrder(), screen->GetTransform()->GetSiblingIndex()};
        }
        screen = g;
    }
    return {-1000000, 0};
}

}  // namespace

UI::KeyShortcut* KeyboardShortcuts::TopShortcut(Engine::World& world, UI::KeyShortcut::Role role) {
    const Engine::GameObject* topScreen = nullptr;
    Rank top{};
    for (UI::KeyShortcut* s : world.FindObjectsOfType<UI::KeyShortcut>()) {
        const Engine::GameObject* screen = nullptr;
        const Rank rank = RankOf(s->GetGameObject(), screen);
        if (!topScreen || rank > top) {
            top = rank;
            topScreen = screen;
        }
    }
    if (!topScreen) return nullptr;
    for (UI::KeyShortcut* s : world.FindObjectsOfType<UI::KeyShortcut>()) {
        const Engine::GameObject* screen = nullptr;
        RankOf(s->GetGameObject(), screen);
        if (screen == topScreen && s->GetRole() == role) return s;
    }
    return nullptr;
}

void KeyboardShortcuts::Update() {
    Engine::World& world = GetGameObject()->GetWorld();
    for (const Engine::KeyPress& press : Engine::KeyInput::For(world).Presses()) {
        if (press.key == Engine::Key::F11 && !press.ctrl) {
            Engine::WindowControl::For(world).ToggleFullscreen();
        } else if (press.key == Engine::Key::Q && press.ctrl) {
            Engine::Log::Info("Ctrl+Q: quitting");
            world.RequestQuit();
        } else if (press.key == Engine::Key::Escape && !press.ctrl) {
            // The top screen closes as its close button would; with none to close, the pause menu opens.
            if (UI::KeyShortcut* cancel = TopShortcut(world, UI::KeyShortcut::Role::Cancel)) cancel->Press();
            else UiEvents::PauseEnter.Raise();
        } else if ((press.key == Engine::Key::Enter || press.key == Engine::Key::Space) && !press.ctrl) {
            if (UI::KeyShortcut* ok = TopShortcut(world, UI::KeyShortcut::Role::Default)) ok->Press();
        }
    }
}

}  // namespace Korvane
