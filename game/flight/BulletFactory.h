#pragma once
/// BulletFactory: builds the scene object of one bullet put in hand at the player's shooting point.
namespace Engine {
class Transform;
}

namespace Korvane {

class Bullet;
class BulletInfo;

class BulletFactory {
public:
    static constexpr const char* BulletAtlas = "BulletSprite";
    static constexpr float InHandRotation = 45.0f;

    /// An object named info.Config.Name under parent (at its origin, turned 45 degrees) with the bullet's
    /// sprite, a Bullet, its BulletMove, a gravity-free Rigidbody2D, the collider of Config.Collision with a
    /// BulletCollider, and an inactive "HitEffect" child; the Bullet is initialised with info. parent may be
    /// nullptr (a root object at the origin).
    static Bullet* Create(BulletInfo& info, Engine::Transform* parent);
};

}  // namespace Korvane
