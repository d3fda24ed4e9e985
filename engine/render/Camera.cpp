/*
 * Picks the camera to use and converts between pixels and world units. Results depend on the
 * Screen size at the time of the call.
 */
#include "engine/render/Camera.h"

#include "engine/content/Template.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"

namespace Engine {

Camera* Camera::Main() {
    if (!World::HasCurrent()) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : World::Current().FindObjectsOfType<Camera>()) {
        if (c->GetGameObject()->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

Vector3 Camera::ScreenToWorld(Vector3 screen, Vector3 centre, float size) {
    // The view is 2 * size units high: with size 6.4 and a 1280-pixel screen, upp is 0.01, so a
    // point 100 pixels right of the middle lies 1 unit right of centre.
    const float upp = 2 * size / float(Screen::Height());
    return {centre.x + (screen.x - Screen::Width() * 0.5f) * upp, centre.y + (screen.y - Screen::Height() * 0.5f) * upp,
            centre.z + screen.z};
}

Vector3 Camera::WorldToScreen(Vector3 world, Vector3 centre, float size) {
    // Divides by size, which is not clamped here, so callers must pass one above zero.
    const float ppu = float(Screen::Height()) / (2 * size);
    return {(world.x - centre.x) * ppu + Screen::Width() * 0.5f, (world.y - centre.y) * ppu + Screen::Height() * 0.5f,
            world.z - centre.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ScreenToWorld(screen, GetTransform()->GetPosition(), orthographicSize);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return WorldToScreen(world, GetTransform()->GetPosition(), orthographicSize);
}

float Camera::UnitsPerPixel() const { return 2 * orthographicSize / float(Screen::Height()); }

void Camera::Deserialize(const Json& fields, TemplateContext& context) {
    Component::Deserialize(fields, context);
    // Goes through the setter so that its 0.0001 minimum also holds for loaded values; a missing
    // or non-number field keeps the current size.
    if (auto it = fields.find("orthographicSize"); it != fields.end() && it->is_number())
        SetOrthographicSize(it->get<float>());
    if (auto it = fields.find("backgroundColor"); it != fields.end()) TemplateLoader::ReadColor(*it, backgroundColor);
}

}  // namespace Engine
