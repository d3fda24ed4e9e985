/*
 * Cuts effect text into items and turns single items into bounded numbers. The items are views
 * into the caller's text, so that text must outlive them.
 */
#include "game/bullets/EffectText.h"

#include <cmath>
#include <cstdlib>

#include "framework/utils/LIBStringUtil.h"

namespace Korvane {

std::vector<std::string_view> SplitEffectText(std::string_view text) { return LIBStringUtil::SplitKeepEmpty(text, ','); }

std::optional<float> ParseEffectFloat(std::string_view item) {
    const auto value = LIBStringUtil::ParseFloat(item);
    if (!value || std::fabs(*value) > EffectNumberLimit) return std::nullopt;
    return value;
}

std::optional<int32_t> ParseEffectInt(std::string_view item) {
    const auto value = LIBStringUtil::ParseInt32(item);
    // Widened to 64 bits first, since abs of the smallest int32 would overflow.
    if (!value || std::abs(static_cast<int64_t>(*value)) > static_cast<int64_t>(EffectNumberLimit)) return std::nullopt;
    return value;
}

int32_t RoundHalfEven(float value) {
    const float lower = std::floor(value);
    const float diff = value - lower;
    // For -2.5, lower is -3 and diff 0.5; fmod gives -1, so the result is -2.
    const float result = diff < 0.5f ? lower : diff > 0.5f ? lower + 1 : (std::fmod(lower, 2.0f) == 0 ? lower : lower + 1);
    return static_cast<int32_t>(result);
}

}  // namespace Korvane
