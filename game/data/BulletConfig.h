#pragma once
/// One bullet kind, a row of Config/ConfigBullet. Read-only after start-up; owned bullets refer to it by Id.
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace Korvane::Config {

struct BulletConfig {
    int Id = 0;
    std::string Name;
    std::string Icon;         ///< sprite name in the "BulletIcon" atlas
    std::string Res;          ///< sprite name of the flying bullet in the "BulletSprite" atlas
    std::string Collision;    ///< collider description of the bullet
    std::string AtkFx;        ///< hit-effect key (normal or critical impact sprite)
    std::string AtkSFx;       ///< battle sound of an ordinary hit
    int Weight = 0;           ///< base weight level 1..5
    std::string SpName;
    std::string SpSkill;      ///< "<BulletSp name>,<numbers...>"; empty: no skill
    std::string Description;
    std::vector<float> Atk;       ///< a, b, c of a*r^2 + b*r + c at level r
    std::vector<float> ExAtk;     ///< same form: attack lent to the player
    std::vector<float> CoinCost;  ///< same form: coins to raise the bullet from level r
    int UnlockStage = 0;      ///< Id of the stage whose clearing awards it; 0 = owned from the start
};

/// Reads one row; missing or null keys keep their defaults, a value of the wrong kind throws naming the field.
void from_json(const Engine::Json& j, BulletConfig& out);

}  // namespace Korvane::Config
