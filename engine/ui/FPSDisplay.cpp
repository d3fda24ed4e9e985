/*
 * Smooths the unscaled frame time in Update and formats it as a label that OnGUI draws.
 */
#include "engine/ui/FPSDisplay.h"

#include <cstdio>

#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Overlay.h"

namespace Engine {

// The average climbs from 0: at a steady 20 ms it holds 2 ms, then 3.8 ms.
void FPSDisplay::Update() { deltaTime += (Time::UnscaledDeltaTime() - deltaTime) * 0.1f; }

std::string FPSDisplay::Label() const {
    char line[64];
    const double fps = deltaTime > 0 ? 1.0 / double(deltaTime) : 0.0;
    std::snprintf(line, sizeof line, "%.1f ms (%.0f fps)", double(deltaTime) * 1000, fps);
    return line;
}

void FPSDisplay::OnGUI() {
    const int height = Screen::Height();
    Overlay::Label({0, 0, float(Screen::Width()), float(height * 2 / 100)}, Label(), height * 2 / 50, Color::White());
}

}  // namespace Engine
