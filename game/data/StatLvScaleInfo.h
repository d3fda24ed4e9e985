#pragma once
/// Monster scaling of one stage, a row of Config/ConfigStatLvScale.
#include "engine/core/Json.h"

namespace Korvane::Config {

struct StatLvScaleInfo {
    int Level = 0;     ///< stage Level this row applies to
    int HpScale = 0;   ///< percent applied to monster hit points
    int AtkScale = 0;  ///< percent applied to monster attack
};

void from_json(const Engine::Json& j, StatLvScaleInfo& out);

}  // namespace Korvane::Config
