#include "game/ui/UiModule.h"

#include "engine/content/Template.h"
#include "game/ui/ToastClipBehaviour.h"
#include "game/ui/ToastManager.h"
#include "game/ui/screens/offline/OfflineModule.h"

namespace Korvane {

void RegisterUiComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<ToastClipBehaviour>("ToastClipBehaviour");
    ComponentRegistry::Register<ToastManager>("ToastManager");
    RegisterOfflineScreen();
}

}  // namespace Korvane
