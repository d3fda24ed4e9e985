#pragma once
/// Camera: the orthographic camera that draws the world sprites. Its object's position is the centre of the
/// view (move it to pan or shake); orthographicSize is half the view's height in world units. The default
/// 6.4 shows the 1280-pixel design height at 100 pixels per unit.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class Camera : public Component {
public:
    /// The camera tagged "MainCamera", else the first enabled camera; nullptr when the scene has none.
    static Camera* Main();

    float GetOrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float value) { orthographicSize = value > 0.0001f ? value : 0.0001f; }
    Color GetBackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(Color value) { backgroundColor = value; }

    /// Screen pixels (lower-left origin) to world units; z of the result is the camera's z + screen.z, as a
    /// point at that distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// World units to screen pixels; z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// World units per screen pixel at the current screen size.
    float UnitsPerPixel() const;

    /// The same conversions for a camera at `centre` (used when the scene has no camera).
    static Vector3 ScreenToWorld(Vector3 screen, Vector3 centre, float orthographicSize);
    static Vector3 WorldToScreen(Vector3 world, Vector3 centre, float orthographicSize);

    /// Fields: "orthographicSize", "backgroundColor".
    void Deserialize(const Json& fields, TemplateContext& context) override;

    static constexpr float DefaultOrthographicSize = 6.4f;

private:
    float orthographicSize = DefaultOrthographicSize;
    Color backgroundColor = Color::FromBytes(0x2B, 0x22, 0x38);
};

}  // namespace Engine
