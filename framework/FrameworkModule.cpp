#include "framework/FrameworkModule.h"

namespace Korvane::UIFrameWork {

void RegisterFrameworkComponents() {
    // Each framework component type registers here as it is added.
}

}  // namespace Korvane::UIFrameWork
