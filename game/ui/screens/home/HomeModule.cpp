/*
 * Ties four component types of the title and home screens to their names in the component
 * registry, the extra diamonds view included; another component type needs its own line here.
 */
#include "game/ui/screens/home/HomeModule.h"

#include "engine/content/Template.h"
#include "game/ui/screens/home/ExtraDiaView.h"
#include "game/ui/screens/home/HomeView.h"
#include "game/ui/screens/home/HomeViewController.h"
#include "game/ui/screens/title/PreView.h"

namespace Korvane {

void RegisterHomeComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<PreView>("PreView");
    ComponentRegistry::Register<HomeView>("HomeView");
    ComponentRegistry::Register<HomeViewController>("HomeViewController");
    ComponentRegistry::Register<ExtraDiaView>("ExtraDiaView");
}

}  // namespace Korvane
