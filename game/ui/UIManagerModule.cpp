/*
 * Lets templates create the UI facade and the guide screen's view and controller by name, and
 * binds UIManager as the manager type that BattleUi calls reach.
 */
#include "game/ui/UIManagerModule.h"

#include "engine/content/Template.h"
#include "game/interface/BattleUi.h"
#include "game/ui/UIManager.h"
#include "game/ui/screens/guide/GuideView.h"
#include "game/ui/screens/guide/GuideViewController.h"

namespace Korvane {

void RegisterUIManagerComponents() {
    Engine::ComponentRegistry::Register<UIManager>("UIManager");
    Engine::ComponentRegistry::Register<GuideView>("GuideView");
    Engine::ComponentRegistry::Register<GuideViewController>("GuideViewController");
    BattleUi::BindManager<UIManager>();
}

}  // namespace Korvane
