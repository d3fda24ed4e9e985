#pragma once
/// Overlay: immediate-mode drawing on top of everything, for debug panels and the frame-time readout. Call
/// it from a component's OnGUI; what is drawn lasts for that frame only. Rectangles are in GUI space:
/// screen pixels with the origin at the top-left and y down.
#include <string>

#include "engine/core/Math.h"

namespace Engine {

class Overlay {
public:
    static void Box(Rect rect, Color color);
    static void Label(Rect rect, const std::string& text, int fontSize = 16, Color color = Color::White());
    /// Draws a button; true in the frame a press that began on it is released on it.
    static bool Button(Rect rect, const std::string& text, int fontSize = 16);
};

}  // namespace Engine
