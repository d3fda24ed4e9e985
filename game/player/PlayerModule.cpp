/*
 * Registers Player and PlayerManager under their names, then binds PlayerManager as the class
 * behind IPlayerCenter for code that asks ComponentProvider.
 */
#include "game/player/PlayerModule.h"

#include "engine/content/Template.h"
#include "game/interface/ComponentProvider.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"

namespace Korvane {

void RegisterPlayerComponents() {
    Engine::ComponentRegistry::Register<Player>("Player");
    Engine::ComponentRegistry::Register<PlayerManager>("PlayerManager");
    ComponentProvider::BindManager<IPlayerCenter, PlayerManager>();
}

}  // namespace Korvane
