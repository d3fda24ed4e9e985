#pragma once
/// Easing curves for tweens and animation keys: the standard Penner set, evaluated by the tweeny library.
/// Every curve maps 0 to 0 and 1 to 1; Back and Elastic overshoot in between.
#include <optional>
#include <string_view>

namespace Engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

namespace Easing {
/// The eased fraction for t in [0, 1]; t outside is clamped.
float Evaluate(Ease ease, float t);
/// "OutQuint" -> Ease::OutQuint (names as in the enum, letter case ignored); nothing for an unknown name.
std::optional<Ease> Parse(std::string_view name);
std::string_view Name(Ease ease);
}  // namespace Easing

}  // namespace Engine
