#include "game/GameModule.h"

#include "engine/core/World.h"
#include "framework/FrameworkModule.h"

namespace Korvane {

void RegisterGameComponents() { UIFrameWork::RegisterFrameworkComponents(); }

void InstallGame(Engine::World&) {}

}  // namespace Korvane
