#include "game/utility/PixelTo3D.h"

#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace Korvane::Utility {

using Engine::Camera;
using Engine::Screen;
using Engine::Vector2;
using Engine::Vector3;

namespace {

struct Factors {
    int screenWidth = 0, screenHeight = 0;
    float widthFactor = 1, heightFactor = 1, spawnPosHeightFactor = 1;
    int uiHeight = PixelTo3D::DesignHeight, battleUiHeight = PixelTo3D::battleUiDesignHeight;
};

// Computed once per screen size: the window may be resized, so a size seen at first use is not enough.
const Factors& Current() {
    static Factors f;
    const int w = Screen::Width(), h = Screen::Height();
    if (w == f.screenWidth && h == f.screenHeight) return f;
    f.screenWidth = w;
    f.screenHeight = h;
    f.widthFactor = float(w) / PixelTo3D::DesignWidth;
    f.heightFactor = float(h) / PixelTo3D::DesignHeight;
    // Integer parts taken in whole numbers: 720 / 693 * 1232 in floating point lands just below 1280.
    f.uiHeight = static_cast<int>(int64_t(PixelTo3D::DesignWidth) * h / w);
    f.spawnPosHeightFactor = float(f.uiHeight) / PixelTo3D::DesignHeight;
    f.battleUiHeight = f.uiHeight > 0 ? static_cast<int>(int64_t(PixelTo3D::battleUiDesignHeight) * h / f.uiHeight) : 0;
    return f;
}

Vector3 ScreenToWorld(Vector3 screen) {
    if (const Camera* camera = Camera::Main()) return camera->ScreenToWorldPoint(screen);
    return Camera::ScreenToWorld(screen, Vector3{}, Camera::DefaultOrthographicSize);
}

Vector3 WorldToScreen(Vector3 world) {
    if (const Camera* camera = Camera::Main()) return camera->WorldToScreenPoint(world);
    return Camera::WorldToScreen(world, Vector3{}, Camera::DefaultOrthographicSize);
}

}  // namespace

float PixelTo3D::WidthFactor() { return Current().widthFactor; }
float PixelTo3D::HeightFactor() { return Current().heightFactor; }
int PixelTo3D::UiHeight() { return Current().uiHeight; }
float PixelTo3D::SpawnPosHeightFactor() { return Current().spawnPosHeightFactor; }
int PixelTo3D::BattleUiHeight() { return Current().battleUiHeight; }

// Design pixels above the battle interface are scaled to screen pixels by the width factor as well: without
// it a point's height would depend on the window size whenever the screen is not 720 pixels wide.
Vector3 PixelTo3D::Parse(Vector2 p) {
    const Factors& f = Current();
    const float x = p.x * f.widthFactor;
    const float y = f.widthFactor * f.spawnPosHeightFactor * (p.y - battleUiDesignHeight) + float(f.battleUiHeight);
    return ScreenToWorld({x, y, ParseDepth});
}

// Scaled after the camera's conversion, so that a camera away from the origin (the scrolling map) converts
// alike at every screen size.
Vector3 PixelTo3D::ParseToScreen(Vector3 world) {
    const Factors& f = Current();
    const Vector3 screen = WorldToScreen(world);
    return {(screen.x - f.screenWidth * 0.5f) / f.widthFactor, (screen.y - f.screenHeight * 0.5f) / f.heightFactor,
            screen.z};
}

}  // namespace Korvane::Utility
