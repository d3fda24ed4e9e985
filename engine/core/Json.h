#pragma once
/// JSON types used across the engine (nlohmann/json). ordered_json keeps field order where files must.
#include <nlohmann/json.hpp>

namespace Engine {
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;
}  // namespace Engine
