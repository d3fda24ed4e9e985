#include "game/ui/UiModule.h"

#include "engine/content/Template.h"
#include "game/ui/ToastClipBehaviour.h"
#include "game/ui/ToastManager.h"

namespace Korvane {

void RegisterUiComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<ToastClipBehaviour>("ToastClipBehaviour");
    ComponentRegistry::Register<ToastManager>("ToastManager");
}

}  // namespace Korvane
