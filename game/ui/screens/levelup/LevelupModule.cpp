/*
 * Ties the level-up screen's row, view and controller types to their names in the component
 * registry.
 */
#include "game/ui/screens/levelup/LevelupModule.h"

#include "engine/content/Template.h"
#include "game/ui/screens/levelup/BulletLevelupBehaviour.h"
#include "game/ui/screens/levelup/LevelupView.h"
#include "game/ui/screens/levelup/LevelupViewController.h"

namespace Korvane {

void RegisterLevelupComponents() {
    using Engine::ComponentRegistry;
    // The strings match the class names exactly.
    ComponentRegistry::Register<BulletLevelupBehaviour>("BulletLevelupBehaviour");
    ComponentRegistry::Register<LevelupView>("LevelupView");
    ComponentRegistry::Register<LevelupViewController>("LevelupViewController");
}

}  // namespace Korvane
