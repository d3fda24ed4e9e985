#pragma once
/// The kind of modal mask a pop-up view wants behind its content.
#include <optional>
#include <string_view>

namespace Korvane::UIFrameWork {

enum class UIViewLucenyType {
    Lucency = 0,       ///< shown, fully transparent: blocks input, invisible
    Translucence = 1,  ///< shown, light grey, mostly transparent
    ImPenterable = 2,  ///< shown, dark grey, mostly opaque
    Pentrate = 3,      ///< hidden: input passes through
    Gaussian = 4,      ///< scale reset only; what it shows is the template's business
};

/// From a template field: the number or the name. Nothing for anything else.
std::optional<UIViewLucenyType> ParseLucenyType(std::string_view text);

}  // namespace Korvane::UIFrameWork
