/*
 * Turns a template field's text into a mask kind by searching one small table for its name or its
 * number.
 */
#include "framework/views/UIViewLucenyType.h"

#include <array>
#include <string>
#include <utility>

namespace Korvane::UIFrameWork {

std::optional<UIViewLucenyType> ParseLucenyType(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, UIViewLucenyType>, 5> names{{
        {"Lucency", UIViewLucenyType::Lucency},
        {"Translucence", UIViewLucenyType::Translucence},
        {"ImPenterable", UIViewLucenyType::ImPenterable},
        {"Pentrate", UIViewLucenyType::Pentrate},
        {"Gaussian", UIViewLucenyType::Gaussian},
    }};
    // A row's index serves as its enum number, so rows must stay in enum order: "3" gives
    // Pentrate, "03" gives nothing.
    for (size_t i = 0; i < names.size(); ++i)
        if (text == names[i].first || text == std::to_string(i)) return names[i].second;
    return std::nullopt;
}

}  // namespace Korvane::UIFrameWork
