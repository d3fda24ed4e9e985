/*
 * Gathers the component registration of the engine, the UI framework and the game's own modules
 * into one call, after which templates can name their types. Installing the game only asks for the
 * KeyboardShortcuts instance and leaves the world it is given unused.
 */
#include "game/GameModule.h"

#include "engine/EngineModule.h"
#include "engine/core/World.h"
#include "framework/FrameworkModule.h"
#include "game/actors/Monster.h"
#include "game/autoplay/AutoplayModule.h"
#include "game/battle/BattleModule.h"
#include "game/bullets/BulletsModule.h"
#include "game/data/DataModule.h"
#include "game/field/FieldModule.h"
#include "game/flight/FlightModule.h"
#include "game/gate/GateModule.h"
#include "game/player/PlayerModule.h"
#include "game/sound/SoundModule.h"
#include "game/ui/UIManagerModule.h"
#include "game/ui/KeyboardShortcuts.h"
#include "game/ui/UiModule.h"
#include "game/ui/widgets/WidgetsModule.h"

namespace Korvane {

void RegisterGameComponents() {
    Engine::RegisterEngineComponents();
    UIFrameWork::RegisterFrameworkComponents();
    RegisterDataComponents();
    RegisterFieldComponents();
    RegisterSoundComponents();
    RegisterPlayerComponents();
    // Does more than register types: it also binds MonsterManager as the monster centre that
    // Monster's attack looks up through ComponentProvider.
    RegisterActorComponents();
    RegisterFlightComponents();
    RegisterBulletComponents();
    RegisterBattleComponents();
    UI::RegisterWidgetComponents();
    RegisterUiComponents();
    RegisterUIManagerComponents();
    RegisterAutoplayComponents();
    RegisterGateComponents();
}

// The keys work from the first scene on; the handler is kept across loads.
void InstallGame(Engine::World&) { KeyboardShortcuts::Instance(); }

}  // namespace Korvane
