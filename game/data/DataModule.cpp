/*
 * Enters the data layer's two component types in the engine's component registry under the string
 * names given here.
 */
#include "game/data/DataModule.h"

#include "engine/content/Template.h"
#include "game/data/DataCache.h"
#include "game/data/SpriteAssetCache.h"

namespace Korvane {

void RegisterDataComponents() {
    Engine::ComponentRegistry::Register<DataCache>("DataCache");
    Engine::ComponentRegistry::Register<SpriteAssetCache>("SpriteAssetCache");
}

}  // namespace Korvane
