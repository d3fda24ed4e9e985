#include "game/flight/DamageCalculater.h"

#include <algorithm>

#include "game/actors/Monster.h"
#include "game/interface/ComponentProvider.h"
#include "game/data/DataCache.h"
#include "game/bullets/BulletInfo.h"
#include "game/flight/Bullet.h"
#include "game/player/Player.h"

namespace Korvane {

float DamageCalculater::PlayerHitMonster(bool hitCrucial, bool critical) {
    DataCache* data = DataCache::Instance();
    const float playerAtk = data ? data->PlayerInfo.Atk : 0;
    IBulletCenter* bullets = ComponentProvider::BulletCenter();
    // A ground bomb's blast comes after its bullet object is gone: the selected slot's record still holds the
    // attack.
    float bulletAtk = 0;
    if (Bullet* bullet = bullets ? bullets->GetCurBullet() : nullptr)
        bulletAtk = bullet->Atk();
    else if (BulletInfo* info = bullets ? bullets->GetCurBulletInfo() : nullptr)
        bulletAtk = info->Atk();

    IPlayerCenter* players = ComponentProvider::PlayerCenter();
    Player* player = players ? players->GetCurPlayer() : nullptr;
    // DamageIncreasement is the self and bullet increases together, DamageDecreasement likewise.
    // Decreases larger than the increases plus one would make the hit heal the monster; such a hit does nothing.
    const float modifier =
        player ? std::max(0.0f, 1 + player->DamageIncreasement() - player->DamageDecreasement()) : 1;
    const float crucial = hitCrucial ? CrucialFactor : 1;
    const float crit = critical && player ? player->CrtDamageFactor() : 1;
    const float finisher = player ? player->UltimateFactor : 1;
    const float charge = player ? player->StockFactor : 1;

    IMonsterCenter* monsters = ComponentProvider::MonsterCenter();
    Monster* monster = monsters ? monsters->GetCurMonster() : nullptr;
    const float defense = monster ? monster->DefensivePower : 1;

    return (playerAtk + bulletAtk) * modifier * crucial * crit * finisher * charge * defense;
}

float DamageCalculater::MonsterHitPlayer() {
    IMonsterCenter* monsters = ComponentProvider::MonsterCenter();
    Monster* monster = monsters ? monsters->GetCurMonster() : nullptr;
    return monster ? monster->Atk : 0;
}

}  // namespace Korvane
