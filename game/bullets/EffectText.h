#pragma once
/// The small grammar shared by skill and effect texts: comma-separated items, numbers that either parse whole
/// or count as absent, and the game's rounding.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Korvane {

/// Items between commas, empty ones kept ("a,,b" has three). Always at least one item.
std::vector<std::string_view> SplitEffectText(std::string_view text);
/// Largest magnitude an effect or skill number may have. Far above any the tables use; it keeps what the battle
/// makes of them (a step times 100, a count rounded to an int, sums of five effects) finite and in range.
inline constexpr float EffectNumberLimit = 1.0e6f;
/// A decimal number with optional sign and exponent, surrounding blanks allowed, at most EffectNumberLimit in
/// magnitude; nothing if anything else is in the item.
std::optional<float> ParseEffectFloat(std::string_view item);
/// A whole number with optional sign, surrounding blanks allowed, at most EffectNumberLimit in magnitude;
/// "3.0" is not one.
std::optional<int32_t> ParseEffectInt(std::string_view item);
/// Round to nearest, ties to the even integer (2.5 -> 2, 3.5 -> 4).
int32_t RoundHalfEven(float value);

}  // namespace Korvane
