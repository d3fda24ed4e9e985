#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
template <class F>
void ForEachGroup(const GameObject* object, F&& visit) {
    for (const GameObject* go = object; go; go = go->ParentObject()) {
        bool stop = false;
        // Straight over the components: this runs for every selectable's tint each frame, and a list of the
        // groups made for it was most of its cost.
        for (const auto& c : go->Components()) {
            auto* g = ComponentAs<CanvasGroup>(c.get());
            if (!g || !g->Enabled()) continue;
            visit(*g);
            if (g->GetIgnoreParentGroups()) stop = true;
        }
        if (stop) return;
    }
}
}  // namespace

void CanvasGroup::NoteChange() {
    if (GameObject* go = GetGameObject()) go->GetWorld().NoteComponentChange();
}

void CanvasGroup::SetInteractable(bool value) {
    if (interactable == value) return;  // the same value moves no cached verdict
    interactable = value;
    NoteChange();
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
    if (blocksRaycasts == value) return;  // the same value moves no cached verdict
    blocksRaycasts = value;
    NoteChange();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (ignoreParentGroups == value) return;  // the same value moves no cached verdict
    ignoreParentGroups = value;
    NoteChange();
}

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
    float a = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::AllowsRaycast(const GameObject* object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

void CanvasGroup::Deserialize(const Json& fields, TemplateContext& context) {
    Component::Deserialize(fields, context);
    if (auto it = fields.find("alpha"); it != fields.end() && it->is_number()) SetAlpha(it->get<float>());
    if (auto it = fields.find("interactable"); it != fields.end() && it->is_boolean()) interactable = it->get<bool>();
    if (auto it = fields.find("blocksRaycasts"); it != fields.end() && it->is_boolean()) blocksRaycasts = it->get<bool>();
    if (auto it = fields.find("ignoreParentGroups"); it != fields.end() && it->is_boolean())
        ignoreParentGroups = it->get<bool>();
    NoteChange();
}

}  // namespace Engine
