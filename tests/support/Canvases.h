#pragma once
// Screen canvases for tests that put widgets on screen without the UI root: one tagged as the UI root finds it,
// drawn in design pixels (720 wide) like the game's.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace Testing {

/// A root canvas named and tagged tag, with its sorting order and a design-width scaler; kept across loads.
inline Engine::GameObject* MakeScreenCanvas(Engine::World& world, const std::string& tag, int sortingOrder) {
    Engine::GameObject* go = world.CreateGameObject(tag, nullptr, true);
    go->SetTag(tag);
    go->AddComponent<Engine::Canvas>()->SetSortingOrder(sortingOrder);
    go->AddComponent<Engine::CanvasScaler>();
    return go;
}

/// The upper canvas, drawn above the normal one, as the banner, toasts and guides expect it.
inline Engine::GameObject* MakeUpperCanvas(Engine::World& world) { return MakeScreenCanvas(world, "UIUpperCanvas", 10); }

}  // namespace Testing
