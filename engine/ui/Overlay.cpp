/*
 * Queues overlay drawing instead of drawing at once: each call appends one command to the current
 * world's UIRuntime, in call order. With no current world nothing is queued and a button reports
 * false.
 */
#include "engine/ui/Overlay.h"

#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIRuntime.h"

namespace Engine {

namespace {
UIRuntime* Runtime() { return World::HasCurrent() ? &UIRuntime::For(World::Current()) : nullptr; }
}

void Overlay::Box(Rect rect, Color color) {
    if (UIRuntime* rt = Runtime()) {
        OverlayCommand cmd;
        cmd.kind = OverlayCommand::Kind::Box;
        cmd.rect = rect;
        cmd.background = color;
        rt->OverlayCommands().push_back(cmd);
    }
}

void Overlay::Label(Rect rect, const std::string& text, int fontSize, Color color) {
    if (UIRuntime* rt = Runtime()) {
        OverlayCommand cmd;
        cmd.kind = OverlayCommand::Kind::Label;
        cmd.rect = rect;
        cmd.text = text;
        cmd.fontSize = fontSize;
        cmd.color = color;
        rt->OverlayCommands().push_back(cmd);
    }
}

bool Overlay::Button(Rect rect, const std::string& text, int fontSize) {
    UIRuntime* rt = Runtime();
    if (!rt) return false;
    OverlayCommand cmd;
    cmd.kind = OverlayCommand::Kind::Button;
    cmd.rect = rect;
    cmd.text = text;
    cmd.fontSize = fontSize;
    cmd.color = Color::FromBytes(0x2B, 0x22, 0x38);
    cmd.background = Color::FromBytes(0xFF, 0xC8, 0x3D, 230);
    const Vector2 pointer = rt->PointerPosition(0);
    // Pointer y is flipped to match the y-down rectangle: on a screen 1080 high, a pointer at y
    // 1000 is tested at 80.
    cmd.hovered = rect.Contains({pointer.x, float(Screen::Height()) - pointer.y});
    rt->OverlayCommands().push_back(cmd);
    // Press and release must both lie inside, so dragging onto or off the button does not count.
    for (const UIRuntime::Release& r : rt->FrameReleases())
        if (rect.Contains(r.press) && rect.Contains(r.release)) return true;
    return false;
}

}  // namespace Engine
