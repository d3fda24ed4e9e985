/*
 * Builds a row of act indicators for a monster. Awake loads the template once; each SetIndicators
 * call then clears all children of this object and creates one positioned slot per entry, with an
 * instantiated indicator inside that receives its icons.
 */
#include "game/field/IndicatorHolderBehaviour.h"

#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/field/FieldSprites.h"
#include "game/field/MonsterIndicatorBehaviour.h"

namespace Korvane {

void IndicatorHolderBehaviour::Awake() {
    if (auto json = GetGameObject()->GetWorld().GetResources().LoadJson(IndicatorTemplate)) indicatorTemplate = *json;
    else Engine::Log::Error(std::string("IndicatorHolderBehaviour: no template ") + IndicatorTemplate);
}

std::vector<MonsterIndicatorBehaviour*> IndicatorHolderBehaviour::SetIndicators(
    const std::vector<std::vector<std::string>>& acts) {
    Engine::World& world = GetGameObject()->GetWorld();
    Engine::Transform* self = GetTransform();
    // Counting down keeps the remaining indices valid whether or not a destroyed child leaves the
    // list at once.
    for (int i = self->ChildCount() - 1; i >= 0; --i) world.Destroy(self->GetChild(i)->GetGameObject());

    std::vector<MonsterIndicatorBehaviour*> out;
    // The earlier row is already cleared by now, so without a template the monster is left with no
    // indicators.
    if (indicatorTemplate.is_null()) return out;
    const int n = static_cast<int>(acts.size());
    for (int i = 1; i <= n; ++i) {
        Engine::GameObject* slot = world.CreateGameObject("Indicator" + std::to_string(i), self);
        // With end 1, gap 0.5 and three entries, i - n runs -2, -1, 0 and the slots sit at x = 0,
        // 0.5 and 1.
        slot->GetTransform()->SetLocalPosition({end + gap * static_cast<float>(i - n), 0, 0});
        Engine::GameObject* go = Engine::TemplateLoader::InstantiateNode(indicatorTemplate, slot->GetTransform(),
                                                                        IndicatorTemplate);
        auto* indicator = go ? go->GetComponent<MonsterIndicatorBehaviour>() : nullptr;
        if (!indicator) {
            Engine::Log::Error(std::string(IndicatorTemplate) + " has no MonsterIndicatorBehaviour");
            // The slot stays empty in its place and the returned list becomes shorter than acts.
            continue;
        }
        const auto& names = acts[i - 1];
        // Names after the second are ignored. A name without a picture passes nullptr as its
        // sprite, as an empty entry does.
        if (names.size() >= 2)
            indicator->SetContent(FieldSprites::Get(IconFolder + names[0]), FieldSprites::Get(IconFolder + names[1]));
        else
            indicator->SetContent(names.empty() ? nullptr : FieldSprites::Get(IconFolder + names[0]));
        out.push_back(indicator);
    }
    return out;
}

}  // namespace Korvane
