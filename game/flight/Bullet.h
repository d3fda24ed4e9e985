#pragma once
/// Bullet: a fired (or in-hand) bullet object made by BulletFactory from one owned BulletInfo. It wires its
/// flight (BulletMove) and hit decision (BulletCollider), launches along the roster's launch vector, rolls the
/// critical hit, and shows the hit effect and plays the hit sound.
#include <cstdint>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/bullets/BulletInfo.h"
#include "game/bullets/BulletSp.h"

namespace Engine {
class GameObject;
class SpriteRenderer;
}  // namespace Engine

namespace Korvane {

class BulletCollider;
class BulletMove;

class Bullet : public Engine::Component {
public:
    static constexpr const char* HitEffectName = "HitEffect";
    static constexpr const char* EffectAtlas = "EffectSprite";
    static constexpr const char* ExplodeSprite = "hit_explode";
    static constexpr float ForcePerInput = 4.0f;

    /// Keeps info (owned by the progress store, which outlives the bullet), wires the collider and flight
    /// callbacks, finds the sprites, and copies weight, vital-hit override, speed and gravity from info.
    void Init(BulletInfo& info);
    /// Launch with the roster's launch vector (components 0..1): the object leaves its parent keeping its world
    /// position and flies at 4 x input x speed factor x SpeedScale world units per second.
    void Shoot(Engine::Vector2 input);
    /// The hit reaction: stops the flight, rolls the critical hit, shows the hit effect, plays the hit sound.
    /// Returns whether the hit is critical.
    bool OnCollide(bool hitCrucial);
    /// The flight life ended without a hit: a BombAtGround bullet shows its explosion.
    void OnOverStep();
    /// Re-reads the weight level from info.
    void UpdateAtkInfos(BulletInfo& info);
    void RefreshInfo();

    /// Set by the roster before the shot; 0 until then.
    void SetCriticalChance(float chance) { crtChance = chance; }
    float CriticalChance() const { return crtChance; }

    BulletInfo& Info() { return info ? *info : unset; }
    const BulletInfo& Info() const { return info ? *info : unset; }
    BulletSp SpSkill() const { return Info().SpSkill; }
    /// The info's attack at its level.
    float Atk() const;
    int GetWeight() const { return Info().WeightLevel; }
    /// (gain, lose) combat points expected from the next shot.
    std::pair<int32_t, int32_t> Preview() const { return Info().PreviewCp(); }

    BulletMove* Move() const;
    BulletCollider* Collider() const;
    Engine::SpriteRenderer* SelfRenderer() const;
    Engine::SpriteRenderer* EffectRenderer() const;
    Engine::GameObject* HitEffect() const;

private:
    void ShowEffect(const std::string& spriteName);

    BulletInfo* info = nullptr;
    BulletInfo unset;  // answers Info() before Init
    Engine::Ref<BulletMove> move;
    Engine::Ref<BulletCollider> collider;
    Engine::Ref<Engine::SpriteRenderer> selfSr;
    Engine::Ref<Engine::SpriteRenderer> effectSr;
    float crtChance = 0;
};

}  // namespace Korvane
