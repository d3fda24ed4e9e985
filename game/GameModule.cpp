#include "game/GameModule.h"

#include "engine/EngineModule.h"
#include "engine/core/World.h"
#include "framework/FrameworkModule.h"
#include "game/data/DataModule.h"
#include "game/field/FieldModule.h"
#include "game/sound/SoundModule.h"

namespace Korvane {

void RegisterGameComponents() {
    Engine::RegisterEngineComponents();
    UIFrameWork::RegisterFrameworkComponents();
    RegisterDataComponents();
    RegisterFieldComponents();
    RegisterSoundComponents();
}

void InstallGame(Engine::World&) {}

}  // namespace Korvane
