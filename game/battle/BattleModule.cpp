/*
 * Makes the turn controller available by name to scene and template data.
 */
#include "game/battle/BattleModule.h"

#include "engine/content/Template.h"
#include "game/battle/GameLogicController.h"

namespace Korvane {

void RegisterBattleComponents() { Engine::ComponentRegistry::Register<GameLogicController>("GameLogicController"); }

}  // namespace Korvane
