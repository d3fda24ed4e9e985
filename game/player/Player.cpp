/*
 * Runs the player actor: it finds the avatar's parts, keeps CurHp in step with the HP bar, holds
 * the factors that the damage formula reads, and poses the body for aiming. Initialize has to run
 * before the parts, HP and factors are used. Parts are looked up through handles at the moment of
 * use, so a missing one skips its share of the work. Hits, death and revival set an integer on the
 * animator; the messages bound in the constructor come back from the avatar, and OnDiedEnd turns
 * into the stage failure event.
 */
#include "game/player/Player.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "game/interface/ComponentProvider.h"
#include "game/data/DataCache.h"
#include "game/events/BattleEvents.h"
#include "game/events/BattleBus.h"
#include "game/field/ArrowBehaviour.h"
#include "game/field/DamageBehaviour.h"
#include "game/field/DamageDisplayManager.h"
#include "game/field/FxBehaviour.h"
#include "game/field/HpBarBehaviour.h"
#include "game/utility/PixelTo3D.h"

namespace Korvane {

namespace {
constexpr float Rad2Deg = 57.29577951308232f;
// Compared with squared lengths, so it stands for a vector length of 0.00001 and spares a square
// root.
constexpr float ZeroSqr = 1e-10f;
}  // namespace

Player::Player() {
    BindMessage("OnHurtEnd", [this] { OnHurtEnd(); });
    BindMessage("OnStep", [this] { OnStep(0); });
    BindMessage("OnDiedEnd", [this] { OnDiedEnd(); });
}

void Player::Initialize() {
    Engine::GameObject* go = GetGameObject();
    animator = go->GetComponent<Engine::Animator>();
    if (Engine::GameObject* b = go->Find("avatar_body")) {
        body = b->GetTransform();
        if (Engine::GameObject* s = b->Find("ShootPos")) shootPos = s->GetTransform();
    }
    if (Engine::GameObject* d = go->Find("DamagePos")) damagePos = d->GetTransform();
    arrow = go->GetComponentInChildren<ArrowBehaviour>(true);
    hpBar = go->GetComponentInChildren<HpBarBehaviour>(true);
    fx = go->GetComponentInChildren<FxBehaviour>(true);
    if (!shootPos) Engine::Log::Warning("Player: avatar has no avatar_body/ShootPos");

    // The maximum comes from the rank table while the current HP comes from the progress record,
    // so a player can start wounded; without a record the player starts full.
    maxHp = RankMaxHp();
    const float hp = Info ? static_cast<float>(Info->Hp) : maxHp;
    CurHp = hp;
    if (HpBarBehaviour* bar = hpBar.Get()) bar->Initialize(maxHp, hp, 0);
    InitializeAtkValues();
}

// The factors exist in pairs. The lower-case ones are prepared values, and the upper-case ones are
// in force: PlayerHitMonster multiplies by UltimateFactor and StockFactor. Factors start at 1 and
// shields at 0, which change nothing.
void Player::InitializeAtkValues() {
    selfDamageIncreasement = 0;
    selfDamageDecreasement = 0;
    bulletDamageIncreasement = 0;
    bulletDamageDecreasement = 0;
    crtDamageIncreasement = 1.5f;
    ultimateFactor = 1;
    ultimateShield = 0;
    UltimateFactor = 1;
    UltimateShield = 0;
    stockFactor = 1;
    stockShld = 0;
    StockFactor = 1;
    StockShld = 0;
}

// Puts the prepared finisher values in force. Until this runs, a prepared factor has no effect on
// damage.
void Player::ApplyFin() {
    UltimateFactor = ultimateFactor;
    UltimateShield = ultimateShield;
    if (UltimateShield > 0)
        if (HpBarBehaviour* bar = hpBar.Get()) bar->GainShieldPercent(UltimateShield);
}

void Player::ApplyStock() {
    StockFactor = stockFactor;
    StockShld = stockShld;
    if (StockShld > 0)
        if (HpBarBehaviour* bar = hpBar.Get()) bar->GainShieldPercent(StockShld);
}

// Clears the values in force but keeps the prepared ones, so a later ApplyFin or ApplyStock would
// bring those back. Shield already given to the bar is not taken away here.
void Player::ResetFinAndStock() {
    UltimateShield = 0;
    UltimateFactor = 1;
    StockFactor = 1;
    StockShld = 0;
}

void Player::DealDamage(float dmg, const std::string& effectName, bool critical) {
    HpBarBehaviour* bar = hpBar.Get();
    // The bar, when there is one, decides the remaining HP. Without it, 20 HP hit for 30 ends at
    // 0, and a negative hit counts as 0 instead of healing.
    CurHp = bar ? bar->DealDamage(dmg) : std::max(0.0f, CurHp - std::max(0.0f, dmg));
    if (FxBehaviour* f = fx.Get()) {
        if (HitEffects)
            if (Engine::SpritePtr sprite = HitEffects(effectName)) f->ChangeHitSprite(sprite);
        f->PlayHit();
    }
    ShowDamageNumber(dmg, critical);
    // Chosen from the HP left after the hit, so a killing blow goes straight to the death state
    // and skips the hurt one.
    SetState(CurHp <= 0 ? StateDie : StateHurt);
}

void Player::ShowDamageNumber(float dmg, bool critical) {
    DamageDisplayManager* display = DamageDisplayManager::Instance();
    DamageBehaviour* number = display ? display->Get() : nullptr;
    if (!number) return;
    if (Engine::Transform* at = damagePos.Get()) {
        const Engine::Vector3 screen = Utility::PixelTo3D::ParseToScreen(at->GetPosition());
        if (Engine::RectTransform* rect = number->Rect()) rect->SetAnchoredPosition({screen.x, screen.y});
    }
    HpBarBehaviour* bar = hpBar.Get();
    // Read after DealDamage has passed the hit to the bar, so it reflects the shield that remains.
    // While some remains, the number is not shown as critical.
    const bool shielded = bar && bar->GetShield() > 0;
    number->SetValue(dmg, shielded, !shielded && critical);
}

void Player::LoseHpPercent(float percent) {
    if (HpBarBehaviour* bar = hpBar.Get()) CurHp = bar->LoseHpByPercent(percent);
}

void Player::Aim(Engine::Vector2 last, Engine::Vector2 input) {
    Engine::Animator* anim = animator.Get();
    // The animator is off while aiming so that it does not compete with the rotation set on the
    // body below; CancelAim turns it on again.
    if (anim) anim->SetEnabled(false);
    ArrowBehaviour* arrows = arrow.Get();
    if (last.SqrMagnitude() < ZeroSqr) {
        if (arrows) arrows->HideLast();
    } else if (arrows) {
        arrows->ShowLast(std::atan2(last.y, last.x) * Rad2Deg);
    }
    if (input.SqrMagnitude() < ZeroSqr) {
        if (arrows) arrows->HideCur();
    } else {
        // The aim stays between level and straight up: input (1, 1) gives 45 degrees, (-1, 1)
        // gives 135 and is cut to 90, and (1, -1) gives -45 and is raised to 0. The last shot's
        // arrow above is not clamped.
        const float angle = std::clamp(std::atan2(input.y, input.x) * Rad2Deg, 0.0f, 90.0f);
        if (canAim && arrows) arrows->ShowCur(angle);
        // The body turns even when canAim is false; that flag hides nothing but the current arrow.
        if (Engine::Transform* b = body.Get()) b->SetLocalRotation(angle);
    }
    if (anim && anim->GetSpeed() > 0) anim->SetSpeed(0);
}

void Player::CancelAim() {
    Engine::Animator* anim = animator.Get();
    if (anim) anim->SetEnabled(true);
    if (ArrowBehaviour* arrows = arrow.Get()) {
        arrows->HideCur();
        arrows->HideLast();
    }
    if (anim) anim->SetSpeed(1);
}

void Player::Reborn() {
    // Levels bought since the last revival count from here: the player lives for the whole run.
    maxHp = RankMaxHp();
    CurHp = maxHp;
    if (HpBarBehaviour* bar = hpBar.Get()) bar->Initialize(maxHp, maxHp, 0);
    SetState(StateReborn);
}

float Player::RankMaxHp() const {
    // The maximum of the player's own rank (the store's record is the same one in the game).
    DataCache* cache = DataCache::Instance();
    if (!cache) return 0;
    // The order of fallback is the row of the player's own rank, then the cache's general maximum
    // when the record or row is missing, and 0 without a cache.
    if (const auto* row = Info ? cache->FindRank(Info->Rank) : nullptr) return static_cast<float>(row->Hp);
    return cache->GetPlayerHpMax();
}

void Player::OnStep(int) {
    if (ISoundCenter* sound = ComponentProvider::SoundCenter()) sound->PlayAvatarSound("run");
}

void Player::OnDiedEnd() {
    PostBattleMessage<StageFailEvent>();
}

void Player::SetState(int value) {
    if (Engine::Animator* anim = animator.Get()) anim->SetInteger(AnimatorState, value);
}

}  // namespace Korvane
