#pragma once
/// The game's entry points for the app: component registration and the scenes it knows.
namespace Engine {
class World;
}

namespace Korvane {
/// Registers every component type of the game and the framework with the template registry (idempotent).
void RegisterGameComponents();
/// Called once the world exists, before the first scene loads.
void InstallGame(Engine::World& world);
}  // namespace Korvane
