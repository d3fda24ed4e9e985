#pragma once
/// One monster kind, a row of Config/ConfigMonster.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace Korvane::Config {

struct MonsterConfig {
    int Id = 0;
    std::string Name;            ///< name of the monster's scene object
    int Hp = 0;                  ///< base hit points, scaled by the stage's HpScale percent
    int Atk = 0;                 ///< base attack, scaled by AtkScale percent
    std::vector<int> Position;   ///< exactly two items: random placement; the values are not read
    std::string Res;             ///< sprite name in the "MonsterSprite" atlas
    std::string Act;             ///< action script: "name,args;name,args"
    float Height = 0;            ///< sprite height in design pixels
    std::optional<float> RotateZ;   ///< degrees about z of the hit areas; absent = 0
    std::string NormalColl1;
    std::string NormalColl2;
    std::string CrtColl;
    std::string AtkAnim;
    std::optional<float> AtkPoint;  ///< seconds into the attack animation when it lands; absent = 0
    std::string AtkFx;
    std::string AtkSFx;
};

void from_json(const Engine::Json& j, MonsterConfig& out);

}  // namespace Korvane::Config
