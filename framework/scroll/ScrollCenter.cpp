/*
 * Moves a list's content towards a target height a little each frame. InitScroll fetches the
 * content and spacing, SetItemHeight supplies the other measure, and UpdateTargetItemPosY turns an
 * item index into targetPos and sets isCentering. Centering then runs from Update until the
 * content is close enough, and a subclass can halt it by clearing the flag or overriding the
 * method.
 */
#include "framework/scroll/ScrollCenter.h"

#include <cmath>

#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/ScrollRect.h"

namespace Korvane::UIFrameWork {

void ScrollCenter::InitScroll() {
    auto* scroll = GetComponent<Engine::ScrollRect>();
    contentTr = scroll ? scroll->GetContent() : nullptr;
    Engine::RectTransform* content = contentTr.Get();
    verticalLayout = content ? content->GetGameObject()->GetComponent<Engine::VerticalLayoutGroup>() : nullptr;
    if (Engine::VerticalLayoutGroup* layout = verticalLayout.Get()) Spacing = layout->GetSpacing();
}

// The last item needs no gap after it, so one Spacing is added to the room. With spacing 10, item
// height 90, view height 500 and top padding 20: 490 / 100 = 4 items. Both sides are cut to whole
// numbers before dividing.
int ScrollCenter::FittingCount() const {
    const float top = verticalLayout ? static_cast<float>(verticalLayout->GetPadding().top) : 0.0f;
    const Engine::RectTransform* rect = GetGameObject()->GetRectTransform();
    const float viewHeight = rect ? rect->GetRect().height : 0.0f;
    const int divisor = static_cast<int>(Spacing + itemHeight);
    return divisor == 0 ? 0 : static_cast<int>(Spacing + viewHeight - top) / divisor;
}

void ScrollCenter::SetItemHeight(float height) {
    itemHeight = height;
    contentMaxNum = FittingCount();
}

void ScrollCenter::UpdateTargetItemPosY(int indexInScroll) {
    if (scrollHeight == 0) contentMaxNum = FittingCount();
    const int half = contentMaxNum / 2;
    if (indexInScroll > half) {
        // With 8 fitting items, height 90 and spacing 10, item 6 is 2 steps past the half: 90 * 2
        // + 10 * 1 = 190.
        const int steps = indexInScroll - half;
        targetPos = itemHeight * static_cast<float>(steps) + Spacing * static_cast<float>(steps - 1);
    } else {
        targetPos = 0;
    }
    isCentering = true;
}

float ScrollCenter::CalculateYPosViaIndex(int index) const {
    const int j = index - contentMaxNum / 2;
    return itemHeight * static_cast<float>(j) + Spacing * static_cast<float>(j - 1);
}

void ScrollCenter::Centering() {
    if (!isCentering) return;
    Engine::RectTransform* content = contentTr.Get();
    if (!content) return;
    Engine::Vector3 p = content->GetLocalPosition();
    if (std::fabs(p.y - targetPos) < minEndValue) {
        isCentering = false;
        return;
    }
    // Covers a share of the remaining distance, so the glide slows as it nears the target; the
    // clamp keeps a long frame from overshooting.
    const float step = Engine::Mathf::Clamp01(MoveToCenterSpeed * Engine::Time::DeltaTime());
    p.y += (targetPos - p.y) * step;
    content->SetLocalPosition(p);
}

void ScrollCenter::Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) {
    Component::Deserialize(fields, context);
    auto number = [&](const char* key, float& out) {
        if (auto it = fields.find(key); it != fields.end() && it->is_number()) out = it->get<float>();
    };
    number("MoveToCenterSpeed", MoveToCenterSpeed);
    number("minEndValue", minEndValue);
    number("itemHeight", itemHeight);
    number("scrollHeight", scrollHeight);
    if (auto it = fields.find("contentMaxNum"); it != fields.end() && it->is_number_integer())
        contentMaxNum = it->get<int>();
}

}  // namespace Korvane::UIFrameWork
