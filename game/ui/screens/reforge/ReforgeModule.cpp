/*
 * Enters the reforge screens' component types in the engine's ComponentRegistry, each under a
 * string equal to its class name.
 */
#include "game/ui/screens/reforge/ReforgeModule.h"

#include "engine/content/Template.h"
#include "game/ui/screens/reforge/BulletEffectBehaviour.h"
#include "game/ui/screens/reforge/BulletReforgeBehaviour.h"
#include "game/ui/screens/reforge/ReforgeStatusView.h"
#include "game/ui/screens/reforge/ReforgeView.h"
#include "game/ui/screens/reforge/ReforgeViewController.h"

namespace Korvane {

// The compiler cannot check these strings against the classes, so whoever renames a class must
// look at its string too.
void RegisterReforgeComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<BulletEffectBehaviour>("BulletEffectBehaviour");
    ComponentRegistry::Register<BulletReforgeBehaviour>("BulletReforgeBehaviour");
    ComponentRegistry::Register<ReforgeStatusView>("ReforgeStatusView");
    ComponentRegistry::Register<ReforgeView>("ReforgeView");
    ComponentRegistry::Register<ReforgeViewController>("ReforgeViewController");
}

}  // namespace Korvane
