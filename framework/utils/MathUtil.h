#pragma once
/// Float comparisons against zero with the library's tolerance.

struct MathUtil {
    static constexpr float EPSINON = 1e-5f;
    static constexpr bool EqualsZero(float v) { return v >= -EPSINON && v <= EPSINON; }
};
