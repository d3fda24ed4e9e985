/*
 * Keeps one process-wide record of the game's screen and display, and works out where a
 * design-shaped rectangle sits inside an output. The getters and setters share one static state,
 * so a new size is seen by the next read. Fit fills a Letterbox, whose offsets the two mapping
 * methods then use.
 */
#include "engine/render/Screen.h"

#include <cmath>

namespace Engine {

namespace {
struct ScreenState {
    int width = Screen::DesignWidth;
    int height = Screen::DesignHeight;
    int displayWidth = Screen::DesignWidth;
    int displayHeight = Screen::DesignHeight;
    int refreshRate = 60;
};
ScreenState& State() {
    static ScreenState state;
    return state;
}
}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }
void Screen::SetSize(int w, int h) {
    // A size of zero or less becomes 1, so callers can divide by it.
    State().width = w > 0 ? w : 1;
    State().height = h > 0 ? h : 1;
}
int Screen::DisplayWidth() { return State().displayWidth; }
int Screen::DisplayHeight() { return State().displayHeight; }
int Screen::RefreshRate() { return State().refreshRate; }
void Screen::SetDisplay(int w, int h, int hz) {
    State().displayWidth = w;
    State().displayHeight = h;
    State().refreshRate = hz;
}
void Screen::Reset() { State() = ScreenState{}; }

Letterbox Letterbox::Fit(int outW, int outH, int designW, int designH) {
    Letterbox box;
    box.outWidth = outW;
    box.outHeight = outH;
    if (outW <= 0 || outH <= 0) return box;
    // Wider than the design: bars left and right; taller: bars top and bottom.
    if (static_cast<long long>(outW) * designH > static_cast<long long>(outH) * designW) {
        box.height = outH;
        // Cross-multiplying avoids a rounded ratio, and long long avoids overflow. An output of
        // 1920 x 1080 with the 720 x 1280 design gives height 1080, width 607.5 rounded to 608,
        // and x = (1920 - 608) / 2 = 656.
        box.width = static_cast<int>(std::lround(static_cast<double>(outH) * designW / designH));
    } else {
        box.width = outW;
        box.height = static_cast<int>(std::lround(static_cast<double>(outW) * designH / designW));
    }
    box.x = (outW - box.width) / 2;
    box.y = (outH - box.height) / 2;
    return box;
}

Vector2 Letterbox::OutputToScreen(Vector2 p) const { return {p.x - float(x), float(y + height) - p.y}; }

Vector2 Letterbox::ScreenToOutput(Vector2 p) const { return {p.x + float(x), float(y + height) - p.y}; }

}  // namespace Engine
