#include "engine/core/Clock.h"

#include <algorithm>

namespace Engine {

void Clock::BeginFrame(double realSeconds) {
    if (frameCount == 0) {
        delta = fixedDelta > 0 ? fixedDelta : 0;  // the first frame has a delta too with a fixed step
    } else {
        delta = fixedDelta > 0 ? fixedDelta : std::clamp(realSeconds, 0.0, maxDelta);
    }
    ++frameCount;
    time += delta * timeScale;
    unscaledTime += delta;
}

}  // namespace Engine
