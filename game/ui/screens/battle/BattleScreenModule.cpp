/*
 * Registers by name the component types of the battle screen, its bullet widgets and the two stage
 * result screens, so templates can carry them. It has to run before those templates are
 * instantiated: BattleView::AddBullet, for one, logs an error and adds no button when the item has
 * no BulletItemBehaviour.
 */
#include "game/ui/screens/battle/BattleScreenModule.h"

#include "engine/content/Template.h"
#include "game/ui/screens/battle/BattleView.h"
#include "game/ui/screens/battle/BattleViewController.h"
#include "game/ui/screens/battle/BulletInfoPanelBehaviour.h"
#include "game/ui/screens/battle/BulletItemBehaviour.h"
#include "game/ui/screens/result/StageClearView.h"
#include "game/ui/screens/result/StageFailView.h"

namespace Korvane {

void RegisterBattleScreenComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<BattleView>("BattleView");
    ComponentRegistry::Register<BattleViewController>("BattleViewController");
    ComponentRegistry::Register<BulletItemBehaviour>("BulletItemBehaviour");
    ComponentRegistry::Register<BulletItemMaskBehaviour>("BulletItemMaskBehaviour");
    ComponentRegistry::Register<BulletInfoPanelBehaviour>("BulletInfoPanelBehaviour");
    ComponentRegistry::Register<StageClearView>("StageClearView");
    ComponentRegistry::Register<StageFailView>("StageFailView");
}

}  // namespace Korvane
