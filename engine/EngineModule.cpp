#include "engine/EngineModule.h"

#include "engine/anim/AnimationModule.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/ui/PresentationModule.h"

namespace Engine {

void RegisterEngineComponents() {
    // Each engine subsystem registers its component types here, one call per subsystem.
    RegisterPhysicsComponents();
    RegisterAudioComponents();
    RegisterPresentationComponents();
    RegisterAnimationComponents();
}

}  // namespace Engine
