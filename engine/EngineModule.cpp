#include "engine/EngineModule.h"

#include "engine/physics/PhysicsWorld2D.h"

namespace Engine {

void RegisterEngineComponents() {
    // Each engine subsystem registers its component types here, one call per subsystem.
    RegisterPhysicsComponents();
}

}  // namespace Engine
