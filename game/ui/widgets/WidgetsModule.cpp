/*
 * Binds each widget class to a string name in the component registry, one call per type. The names
 * are literals, so renaming a class does not change the name it is registered under, and a new
 * widget needs its own line here to be registered by this function.
 */
#include "game/ui/widgets/WidgetsModule.h"

#include "engine/content/Template.h"
#include "game/ui/widgets/CloseBtnBehaviour.h"
#include "game/ui/widgets/KeyShortcut.h"
#include "game/ui/widgets/PressedSpriteBehaviour.h"
#include "game/ui/widgets/ScrollCircle.h"
#include "game/ui/widgets/ScrollSummoner.h"
#include "game/ui/widgets/TextLinkBehaviour.h"
#include "game/ui/widgets/UIPointBehaviour.h"

namespace Korvane::UI {

void RegisterWidgetComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<CloseBtnBehaviour>("CloseBtnBehaviour");
    ComponentRegistry::Register<KeyShortcut>("KeyShortcut");
    ComponentRegistry::Register<PressedSpriteBehaviour>("PressedSpriteBehaviour");
    ComponentRegistry::Register<ScrollCircle>("ScrollCircle");
    ComponentRegistry::Register<ScrollSummoner>("ScrollSummoner");
    ComponentRegistry::Register<TextLinkBehaviour>("TextLinkBehaviour");
    ComponentRegistry::Register<UIPointBehaviour>("UIPointBehaviour");
}

}  // namespace Korvane::UI
