#pragma once
/// UIResourceCache: the screens' sprite lookups in one place. Sprites loaded by resource path are kept for the
/// run (per assets folder, so a test world on other content never sees another's sprites); bullet icons and hit
/// effects come from the battle's atlases; each rarity grade has its colour. Main thread only.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace Korvane {

class UIResourceCache {
public:
    /// The sprite at resourcePath ("Art/Icon/UI/coin"), loaded on first use; nullptr when there is none (then
    /// nothing is kept, so a later call looks again).
    static Engine::SpritePtr Get(const std::string& resourcePath);
    /// A bullet's icon, by sprite name, from the "BulletIcon" atlas; nullptr when missing.
    static Engine::SpritePtr GetBulletIcon(const std::string& name);
    /// The hit effect of an effect prefix: "<prefix>_crt" for a critical hit, else "<prefix>_normative".
    static Engine::SpritePtr GetHitEffect(const std::string& prefix, bool critical);
    /// A hit effect, by sprite name, from the "EffectSprite" atlas; nullptr when missing.
    static Engine::SpritePtr GetHitEffect(const std::string& name);
    /// The colour of rarity grades 1 to 5; grey (0.5, 0.5, 0.5) for any other grade.
    static Engine::Color GetRarityColor(int rarity);
    /// Forgets the loaded sprites.
    static void Clear();
};

}  // namespace Korvane
