#pragma once
/// PixelTo3D: the battle's conversions between design pixels (the 720-wide portrait canvas, y up from the
/// bottom), screen pixels and world units, through the main camera. The battle interface covers the bottom
/// 537 design pixels; positions above it stretch with the canvas height on screens taller than 16:9.
/// The factors follow the screen size (they are recomputed when it changes).
#include "engine/core/Math.h"

namespace Korvane::Utility {

class PixelTo3D {
public:
    static constexpr int DesignWidth = 720;
    static constexpr int DesignHeight = 1280;
    static constexpr int battleUiDesignHeight = 537;
    /// Distance in front of the camera at which design points are placed.
    static constexpr float ParseDepth = 10;

    /// Screen width / 720 and screen height / 1280.
    static float WidthFactor();
    static float HeightFactor();
    /// Height of the 720-wide design canvas on this screen, whole design pixels.
    static int UiHeight();
    /// UiHeight / 1280.
    static float SpawnPosHeightFactor();
    /// Height of the battle interface in screen pixels.
    static int BattleUiHeight();

    /// Design pixels to a world point (z = camera z + 10).
    static Engine::Vector3 Parse(Engine::Vector2 designPixels);
    /// A world point to its offset from the screen centre in design pixels (z: distance in front of the camera).
    static Engine::Vector3 ParseToScreen(Engine::Vector3 world);
};

}  // namespace Korvane::Utility
