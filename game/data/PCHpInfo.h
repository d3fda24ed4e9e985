#pragma once
/// One player rank, a row of Config/ConfigPCHp. The row count is the highest rank.
#include "engine/core/Json.h"

namespace Korvane::Config {

struct PCHpInfo {
    int Level = 0;
    int Hp = 0;    ///< maximum hit points at this rank
    int Cost = 0;  ///< coins to rise from this rank to the next
};

void from_json(const Engine::Json& j, PCHpInfo& out);

}  // namespace Korvane::Config
