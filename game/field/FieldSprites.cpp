#include "game/field/FieldSprites.h"

#include "engine/content/Resources.h"
#include "engine/core/World.h"

namespace Korvane::FieldSprites {

Engine::SpritePtr Get(const std::string& path) {
    if (!Engine::World::HasCurrent()) return nullptr;
    // Asked first so that an icon name from a monster script with no picture does not log a warning each time.
    if (Engine::World::Current().GetResources().FindFile(path, {".svg", ".png"}).empty()) return nullptr;
    return Engine::Sprites::Load(path);
}

}  // namespace Korvane::FieldSprites
