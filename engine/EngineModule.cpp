#include "engine/EngineModule.h"

namespace Engine {

void RegisterEngineComponents() {
    // Each engine subsystem registers its component types here, one call per subsystem.
}

}  // namespace Engine
