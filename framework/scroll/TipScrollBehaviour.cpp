/*
 * Shows appended text as children of the scroll content and removes them from the oldest on.
 * AppendText raises the limit retainNum to 2 and restarts the countdown in retainTime. Update
 * destroys at most one line a frame while more are live than the limit, and drops the limit to 0
 * once the countdown runs out.
 */
#include "framework/scroll/TipScrollBehaviour.h"

#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace Korvane::UIFrameWork {

void TipScrollBehaviour::Start() {
    retainTime = retainMaxTime;
    if (auto* scroll = GetComponent<Engine::ScrollRect>()) content = scroll->GetContent();
}

void TipScrollBehaviour::AppendText(const std::string& text) {
    if (textPrefab.empty()) return;
    // Lines may come before the first frame of this component.
    if (!content)
        if (auto* scroll = GetComponent<Engine::ScrollRect>()) content = scroll->GetContent();
    // A new line also halts a clearing in progress, since Update may have left the limit at 0.
    retainNum = 2;
    retainTime = retainMaxTime;
    Engine::GameObject* line = Engine::TemplateLoader::Instantiate(textPrefab, content.Get());
    if (!line) return;
    if (auto* label = line->GetComponentInChildren<Engine::Text>(true)) label->SetText(text);
}

void TipScrollBehaviour::Update() {
    Engine::Transform* box = content.Get();
    if (!box) return;
    // A line doomed this frame still counts until the frame ends; only live ones matter.
    int live = 0;
    Engine::Transform* oldest = nullptr;
    for (Engine::Transform* child : box->Children())
        if (!child->IsDoomed()) {
            if (!oldest) oldest = child;
            ++live;
        }
    // With three live lines and a limit of 2, the first child goes this frame and the other two
    // stay.
    if (live > retainNum && oldest) box->GetGameObject()->GetWorld().Destroy(oldest->GetGameObject());
    // Tested after the removal above, so clearing starts on the next frame.
    if (retainTime < 0.02f) {
        retainNum = 0;
        retainTime = retainMaxTime;
    }
    if (live > 0) retainTime -= Engine::Time::DeltaTime();
}

void TipScrollBehaviour::Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) {
    Component::Deserialize(fields, context);
    // A missing or wrongly typed field leaves the current value in place.
    if (auto it = fields.find("textPrefab"); it != fields.end() && it->is_string()) textPrefab = it->get<std::string>();
    if (auto it = fields.find("retainMaxTime"); it != fields.end() && it->is_number())
        retainMaxTime = it->get<float>();
}

}  // namespace Korvane::UIFrameWork
