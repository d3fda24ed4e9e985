#pragma once
/// One tutorial guide, a row of Config/ConfigGuide.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace Korvane::Config {

struct GuideConfig {
    int ID = 0;
    std::optional<int> PiD;         ///< absent: no prerequisite; 0: never shown; else shown after guide PiD was read
    std::vector<std::string> Imgs;  ///< picture name endings, in display order
};

void from_json(const Engine::Json& j, GuideConfig& out);

}  // namespace Korvane::Config
