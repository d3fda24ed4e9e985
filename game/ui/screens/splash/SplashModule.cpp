/*
 * Enters two component classes in the component registry, each under a string equal to its class
 * name, when called.
 */
#include "game/ui/screens/splash/SplashModule.h"

#include "engine/content/Template.h"
#include "game/ui/screens/splash/PrincipleView.h"
#include "game/ui/screens/splash/SplashAnima.h"

namespace Korvane {

void RegisterSplashComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<SplashAnima>("SplashAnima");
    ComponentRegistry::Register<PrincipleView>("PrincipleView");
}

}  // namespace Korvane
