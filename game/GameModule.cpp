#include "game/GameModule.h"

#include "engine/EngineModule.h"
#include "engine/core/World.h"
#include "framework/FrameworkModule.h"
#include "game/data/DataModule.h"

namespace Korvane {

void RegisterGameComponents() {
    Engine::RegisterEngineComponents();
    UIFrameWork::RegisterFrameworkComponents();
    RegisterDataComponents();
}

void InstallGame(Engine::World&) {}

}  // namespace Korvane
