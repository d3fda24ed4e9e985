/*
 * Ties the framework's view and scroll component classes to the string names under which the
 * engine's registry knows them, then has the localisation module add its own. One call to the
 * function covers them all.
 */
#include "framework/FrameworkModule.h"

#include "engine/content/Template.h"
#include "framework/localization/LocalizationModule.h"
#include "framework/scroll/DropDownScrollBehaviour.h"
#include "framework/scroll/GridScroller.h"
#include "framework/scroll/PlayerScrollBehaviour.h"
#include "framework/scroll/ScrollCenter.h"
#include "framework/scroll/ScrollViewDrag.h"
#include "framework/scroll/TipScrollBehaviour.h"
#include "framework/views/AnimateView.h"
#include "framework/views/BaseGameData.h"
#include "framework/views/BaseGameView.h"

namespace Korvane::UIFrameWork {

// Each string is a lookup key separate from the C++ type: renaming a class leaves its key as it
// was, and changing a key breaks any template that still uses the old one.
void RegisterFrameworkComponents() {
    using Engine::ComponentRegistry;
    // Plain views serve templates that need no behaviour of their own (panels, pop-up shells).
    ComponentRegistry::Register<BaseView>("BaseView");
    ComponentRegistry::Register<BaseGameView>("BaseGameView");
    ComponentRegistry::Register<AnimateView>("AnimateView");
    ComponentRegistry::Register<BaseGameData>("BaseGameData");
    ComponentRegistry::Register<ScrollCenter>("ScrollCenter");
    ComponentRegistry::Register<DropDownScrollBehaviour>("DropDownScrollBehaviour");
    ComponentRegistry::Register<PlayerScrollBehaviour>("PlayerScrollBehaviour");
    ComponentRegistry::Register<ScrollViewDrag>("ScrollViewDrag");
    ComponentRegistry::Register<TipScrollBehaviour>("TipScrollBehaviour");
    ComponentRegistry::Register<GridScroller>("GridScroller");
    RegisterLocalizationComponents();
}

}  // namespace Korvane::UIFrameWork
