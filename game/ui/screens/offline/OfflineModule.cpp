/*
 * Enters the offline reward screen's view and controller in the component registry, each under a
 * string equal to its class name.
 */
#include "game/ui/screens/offline/OfflineModule.h"

#include "engine/content/Template.h"
#include "game/ui/screens/offline/OfflineView.h"
#include "game/ui/screens/offline/OfflineViewController.h"

namespace Korvane {

void RegisterOfflineScreen() {
    Engine::ComponentRegistry::Register<OfflineView>("OfflineView");
    Engine::ComponentRegistry::Register<OfflineViewController>("OfflineViewController");
}

}  // namespace Korvane
