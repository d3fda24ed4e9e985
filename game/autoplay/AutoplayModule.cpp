#include "game/autoplay/AutoplayModule.h"

#include "engine/content/Template.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/ScreenStandInBehaviour.h"

namespace Korvane {

void RegisterAutoplayComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<AutoplayBot>("AutoplayBot");
    ComponentRegistry::Register<ScreenStandInBehaviour>("ScreenStandInBehaviour");
}

}  // namespace Korvane
