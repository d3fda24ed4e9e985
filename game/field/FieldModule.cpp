/*
 * Ties component types to the names by which templates refer to them, so that instantiating a
 * template can create them. It is one flat list of registrations with no other state of its own.
 */
#include "game/field/FieldModule.h"

#include "engine/content/Template.h"
#include "game/field/ArrowBehaviour.h"
#include "game/field/CameraManager.h"
#include "game/field/DamageBehaviour.h"
#include "game/field/DamageDisplayManager.h"
#include "game/field/FlagBehaviour.h"
#include "game/field/FxBehaviour.h"
#include "game/field/HintBehaviour.h"
#include "game/field/HpBarBehaviour.h"
#include "game/field/IndicatorHolderBehaviour.h"
#include "game/field/LoopMapBehaviour.h"
#include "game/field/MonsterCoinBehaviour.h"
#include "game/field/MonsterIndicatorBehaviour.h"
#include "game/field/OutlineText.h"

namespace Korvane {

// Run this before a template using these components is instantiated. The strings are separate from
// the C++ class names, so renaming a class must leave its string matching the templates.
void RegisterFieldComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<ArrowBehaviour>("ArrowBehaviour");
    ComponentRegistry::Register<CameraManager>("CameraManager");
    // DamageDisplayManager::Get looks for this component on the node built from its template and
    // gives up without it.
    ComponentRegistry::Register<DamageBehaviour>("DamageBehaviour");
    ComponentRegistry::Register<DamageDisplayManager>("DamageDisplayManager");
    ComponentRegistry::Register<FlagBehaviour>("FlagBehaviour");
    ComponentRegistry::Register<FxBehaviour>("FxBehaviour");
    ComponentRegistry::Register<HintBehaviour>("HintBehaviour");
    ComponentRegistry::Register<HpBarBehaviour>("HpBarBehaviour");
    ComponentRegistry::Register<IndicatorHolderBehaviour>("IndicatorHolderBehaviour");
    ComponentRegistry::Register<LoopMapBehaviour>("LoopMapBehaviour");
    ComponentRegistry::Register<MonsterCoinBehaviour>("MonsterCoinBehaviour");
    // IndicatorHolderBehaviour::SetIndicators likewise skips an entry whose instantiated node
    // lacks this component.
    ComponentRegistry::Register<MonsterIndicatorBehaviour>("MonsterIndicatorBehaviour");
    ComponentRegistry::Register<OutlineText>("OutlineText");
}

}  // namespace Korvane
