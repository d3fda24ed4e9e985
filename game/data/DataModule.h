#pragma once
/// Registration of the data layer's components (DataCache, SpriteAssetCache) with the template registry,
/// so a scene may place them.
namespace Korvane {
void RegisterDataComponents();
}
