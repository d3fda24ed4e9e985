#include "game/bullets/EffectText.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace Korvane {

namespace {

std::string_view TrimNumber(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    // from_chars takes no leading '+', which the data may carry.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    return s;
}

}  // namespace

std::vector<std::string_view> SplitEffectText(std::string_view text) {
    std::vector<std::string_view> items;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            items.push_back(text.substr(start));
            return items;
        }
        items.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

std::optional<float> ParseEffectFloat(std::string_view item) {
    item = TrimNumber(item);
    if (item.empty()) return std::nullopt;
    float value = 0;
    const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
    if (ec != std::errc() || end != item.data() + item.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int32_t> ParseEffectInt(std::string_view item) {
    item = TrimNumber(item);
    if (item.empty()) return std::nullopt;
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
    if (ec != std::errc() || end != item.data() + item.size()) return std::nullopt;
    return value;
}

int32_t RoundHalfEven(float value) {
    const float lower = std::floor(value);
    const float diff = value - lower;
    const float result = diff < 0.5f ? lower : diff > 0.5f ? lower + 1 : (std::fmod(lower, 2.0f) == 0 ? lower : lower + 1);
    return static_cast<int32_t>(result);
}

}  // namespace Korvane
