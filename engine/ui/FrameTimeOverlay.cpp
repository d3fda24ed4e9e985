/*
 * Keeps a smoothed unscaled frame time and draws it as text over a translucent box that grows with
 * the font size.
 */
#include "engine/ui/FrameTimeOverlay.h"

#include <cstdio>

#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Overlay.h"

namespace Engine {

void FrameTimeOverlay::Update() {
    const float dt = Time::UnscaledDeltaTime();
    // The first positive frame time is taken whole, so the readout need not climb from 0; after 20
    // ms, a 30 ms frame gives 21 ms.
    smoothed = smoothed <= 0 ? dt : smoothed + (dt - smoothed) * 0.1f;
}

void FrameTimeOverlay::OnGUI() {
    char line[64];
    const float fps = smoothed > 0 ? 1.0f / smoothed : 0.0f;
    std::snprintf(line, sizeof line, "%.1f ms (%.0f fps)", double(smoothed * 1000), double(fps));
    Overlay::Box({0, 0, float(fontSize) * 9, float(fontSize) * 1.5f}, Color{0, 0, 0, 0.45f});
    Overlay::Label({6, 2, float(Screen::Width()), float(fontSize) * 1.5f}, line, fontSize, Color::White());
}

void FrameTimeOverlay::Deserialize(const Json& fields, TemplateContext& context) {
    Component::Deserialize(fields, context);
    if (auto it = fields.find("fontSize"); it != fields.end() && it->is_number_integer()) fontSize = it->get<int>();
}

}  // namespace Engine
