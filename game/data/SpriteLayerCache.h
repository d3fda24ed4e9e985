#pragma once
/// SpriteLayerCache: the fixed sorting orders that keep the battle's sprites stacked (higher draws on top).
/// Bullet hit effects use BulletLayer + 2; a monster's coin + 1, hint + 4 and effects + 5.

namespace Korvane {

struct SpriteLayerCache {
    static constexpr int BulletArrowLayer = 1;
    static constexpr int BulletLayer = 2;
    static constexpr int MonsterLayer = 2;
    static constexpr int AvatarLayer = 3;
    static constexpr int DamageFontLayer = 4;
};

}  // namespace Korvane
