#pragma once
/// FieldSprites: sprites of the battle widgets by resource path, the way the UI resource cache hands them
/// out (nothing for a missing path, which a later call tries again). Stands in for UIResourceCache::Get
/// until the game's UI facade exists.
#include <string>

#include "engine/render/Sprite.h"

namespace Korvane::FieldSprites {

/// The sprite at that resource path; nullptr when there is none.
Engine::SpritePtr Get(const std::string& path);

}  // namespace Korvane::FieldSprites
