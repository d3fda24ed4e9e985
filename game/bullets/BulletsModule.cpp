/*
 * Makes BulletManager available under a text key and behind IBulletCenter, once
 * RegisterBulletComponents has been called by start-up code.
 */
#include "game/bullets/BulletsModule.h"

#include "engine/content/Template.h"
#include "game/interface/ComponentProvider.h"
#include "game/bullets/BulletManager.h"

namespace Korvane {

void RegisterBulletComponents() {
    Engine::ComponentRegistry::Register<BulletManager>("BulletManager");
    ComponentProvider::BindManager<IBulletCenter, BulletManager>();
}

}  // namespace Korvane
