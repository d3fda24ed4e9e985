#pragma once
/// MonsterFactory: assembles a monster from its configuration row under the one "MonsterParent" holder: sprite,
/// Monster, animator, HP bar, the shared coin, effect player, indicator row, the two hit-area holders with
/// their colliders, hint bubble and screen position; then initialises the Monster.
///
/// It keeps, for the run (one world), the HP-bar, effect and hint templates (each loaded once), the holder and
/// the one coin every monster shares. A kept object that was destroyed (a new world, a scene change) is made
/// again on the next Create.
///
///   Monster* m = MonsterFactory::Create(config, scale);
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/data/MonsterConfig.h"
#include "game/data/StatLvScaleInfo.h"
#include "game/field/MonsterCoinBehaviour.h"

namespace Korvane {

class Monster;

class MonsterFactory {
public:
    static constexpr const char* HpBarTemplate = "Prefab/HpBar";
    static constexpr const char* CoinTemplate = "Prefab/Coin";
    static constexpr const char* FxTemplate = "Prefab/fx";
    static constexpr const char* HintTemplate = "Prefab/Hint";
    static constexpr const char* AnimatorController = "Animation/Monster/monster_anim";
    static constexpr const char* SpriteType = "MonsterSprite";
    static constexpr const char* ParentName = "MonsterParent";
    static constexpr const char* CoinHolderName = "CoinHolder";
    static constexpr const char* IndicatorsName = "Indicators";
    static constexpr const char* NormalCollName = "NormalColl";
    static constexpr const char* CriticalCollName = "CriticalColl";
    static constexpr const char* MonsterTag = "Monster";
    /// Random placement: x among the integers SpawnMinX..SpawnMaxX (both included), at design y SpawnY.
    static constexpr int SpawnMinX = 510;
    static constexpr int SpawnMaxX = 570;
    static constexpr int SpawnY = 600;

    /// The new, initialised monster. Missing templates or sprite are logged and leave out that part; a
    /// CrtColl that describes no collider is logged as an error and the monster is built without a vital
    /// area, its hint bubble at the critical holder's origin.
    static Monster* Create(const Config::MonsterConfig& config, const Config::StatLvScaleInfo& scale);

    /// The holder every monster hangs under; nullptr before the first Create of this world.
    static Engine::Transform* MonsterParent() { return monsterParent.Get(); }
    /// The coin all monsters share; nullptr before the first Create of this world.
    static MonsterCoinBehaviour* SharedCoin() { return coin.Get(); }

private:
    static Engine::Transform* EnsureParent();
    static MonsterCoinBehaviour* EnsureCoin(float spriteWidthPixels);

    inline static Engine::Ref<Engine::Transform> monsterParent;
    inline static Engine::Ref<MonsterCoinBehaviour> coin;
};

}  // namespace Korvane
