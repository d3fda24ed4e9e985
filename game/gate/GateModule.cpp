/*
 * Enters the sign-in component and its debug panel in the engine's registry, each under a string
 * equal to its class name.
 */
#include "game/gate/GateModule.h"

#include "engine/content/Template.h"
#include "game/gate/LoginDebugPanel.h"
#include "game/gate/PlatformBootstrap.h"

namespace Korvane {

void RegisterGateComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<PlatformBootstrap>("PlatformBootstrap");
    ComponentRegistry::Register<LoginDebugPanel>("LoginDebugPanel");
}

}  // namespace Korvane
