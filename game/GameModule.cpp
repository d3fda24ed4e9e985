#include "game/GameModule.h"

#include "engine/EngineModule.h"
#include "engine/core/World.h"
#include "framework/FrameworkModule.h"

namespace Korvane {

void RegisterGameComponents() {
    Engine::RegisterEngineComponents();
    UIFrameWork::RegisterFrameworkComponents();
}

void InstallGame(Engine::World&) {}

}  // namespace Korvane
