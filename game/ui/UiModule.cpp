/*
 * Gathers the registration of UI component types in one call: the two toast types are registered
 * here, and the screen groups are left to their modules' own functions. A type added to one of
 * those screens belongs in its module; a new module needs its call here.
 */
#include "game/ui/UiModule.h"

#include "engine/content/Template.h"
#include "game/ui/ToastClipBehaviour.h"
#include "game/ui/ToastManager.h"
#include "game/ui/screens/battle/BattleScreenModule.h"
#include "game/ui/screens/home/HomeModule.h"
#include "game/ui/screens/levelup/LevelupModule.h"
#include "game/ui/screens/splash/SplashModule.h"
#include "game/ui/screens/reforge/ReforgeModule.h"
#include "game/ui/screens/offline/OfflineModule.h"
#include "game/ui/screens/settings/SettingsModule.h"

namespace Korvane {

void RegisterUiComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<ToastClipBehaviour>("ToastClipBehaviour");
    ComponentRegistry::Register<ToastManager>("ToastManager");
    RegisterBattleScreenComponents();
    RegisterHomeComponents();
    RegisterLevelupComponents();
    RegisterSplashComponents();
    RegisterReforgeComponents();
    RegisterOfflineScreen();
    RegisterSettingsScreens();
}

}  // namespace Korvane
