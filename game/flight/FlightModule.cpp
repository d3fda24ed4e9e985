/*
 * Enters three component types in the engine's registry under string names; the strings are
 * separate from the class names, so renaming a class leaves them unchanged.
 */
#include "game/flight/FlightModule.h"

#include "engine/content/Template.h"
#include "game/flight/Bullet.h"
#include "game/flight/BulletCollider.h"
#include "game/flight/BulletMove.h"

namespace Korvane {

void RegisterFlightComponents() {
    Engine::ComponentRegistry::Register<Bullet>("Bullet");
    Engine::ComponentRegistry::Register<BulletMove>("BulletMove");
    Engine::ComponentRegistry::Register<BulletCollider>("BulletCollider");
}

}  // namespace Korvane
