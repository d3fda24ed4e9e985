/*
 * Registers the bot's component type under a string name, so templates can create it by name.
 */
#include "game/autoplay/AutoplayModule.h"

#include "engine/content/Template.h"
#include "game/autoplay/AutoplayBot.h"

namespace Korvane {

void RegisterAutoplayComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<AutoplayBot>("AutoplayBot");
}

}  // namespace Korvane
