/*
 * Snaps a scroll view to the child nearest its centre after a drag, or to a child chosen by index.
 * Start works out, once, the content position that centres each child and stores these in
 * _childrenPos. Dragging and ChangeTagByClicking pick an entry as _targetPos, and Update moves the
 * content there while _isCentering is set. Children added, removed or resized after Start are not
 * reflected in the stored positions.
 */
#include "framework/scroll/ScrollViewDrag.h"

#include <cmath>

#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutGroup.h"

namespace Korvane::UIFrameWork {

void ScrollViewDrag::Start() {
    Engine::ScrollRect* scroll = GetComponent<Engine::ScrollRect>();
    _scrollView = scroll;
    if (!scroll) {
        Engine::Log::Error("ScrollRect is null");
        return;
    }
    Engine::RectTransform* content = scroll->GetContent();
    _content = content;
    Engine::GameObject* contentGo = content ? content->GetGameObject() : nullptr;
    auto* layout = contentGo ? contentGo->GetComponent<Engine::LayoutGroup>() : nullptr;
    if (!layout) Engine::Log::Error("LayoutGroup component is null");
    // Centring the first or last child can pull the content beyond the view's edges, which the
    // other movement types would resist or forbid.
    scroll->SetMovementType(Engine::ScrollRect::MovementType::Unrestricted);

    _childrenPos.clear();
    const Engine::RectTransform* view = GetGameObject()->GetRectTransform();
    const Engine::Rect viewRect = view ? view->GetRect() : Engine::Rect{};
    const int count = content ? content->ChildCount() : 0;
    auto size = [&](int i) {
        const Engine::Transform* child = content->GetChild(i);
        return child->AsRect() ? child->AsRect()->SizeDelta() : Engine::Vector2{};
    };
    // A missing layout makes all three casts null, so no positions are stored and Update has
    // nothing to do.
    auto* vertical = dynamic_cast<Engine::VerticalLayoutGroup*>(layout);
    auto* horizontal = dynamic_cast<Engine::HorizontalLayoutGroup*>(layout);
    auto* grid = dynamic_cast<Engine::GridLayoutGroup*>(layout);
    if (Dir == ScrollDir::Vertical && vertical) {
        // Each entry is the content's y that puts child i in the middle. With view height 300,
        // children 100 high and spacing 10, the first is 50 - 150 = -100 and the next ones are 10
        // and 120, each adding the gap and two half heights.
        for (int i = 0; i < count; ++i)
            _childrenPos.push_back(i == 0 ? size(0).y / 2 - viewRect.height / 2
                                          : _childrenPos.back() + vertical->GetSpacing() + size(i).y / 2 +
                                                size(i - 1).y / 2);
    } else if (Dir == ScrollDir::Vertical && grid) {
        const float cell = grid->GetCellSize().y;
        // Advances one cell per child, so the positions suit a grid with a single column.
        for (int i = 0; i < count; ++i)
            _childrenPos.push_back(i == 0 ? cell / 2 - viewRect.height / 2
                                          : _childrenPos.back() + cell + grid->GetSpacing().y);
    } else if (Dir == ScrollDir::Horizontal && horizontal) {
        // Mirrors the vertical case with falling values, as the content moves left to reach later
        // children: width 300, children 100 wide and spacing 10 give 100, -10, -120.
        for (int i = 0; i < count; ++i)
            _childrenPos.push_back(i == 0 ? viewRect.width / 2 - size(0).x / 2
                                          : _childrenPos.back() - (horizontal->GetSpacing() + size(i).x / 2 +
                                                                   size(i - 1).x / 2));
    } else if (Dir == ScrollDir::Horizontal && grid) {
        const float cell = grid->GetCellSize().x;
        for (int i = 0; i < count; ++i)
            _childrenPos.push_back(i == 0 ? viewRect.width / 2 - cell / 2
                                          : _childrenPos.back() - (cell + grid->GetSpacing().x));
    } else if (Dir == ScrollDir::Vertical) {
        Engine::Log::Error("Vertical ScrollView is using HorizontalLayoutGroup");
    } else {
        Engine::Log::Error("Horizontal ScrollView is using VerticalLayoutGroup");
    }
}

// The index is checked against the present child count, since children may have gone since Start.
// At the start of a drag it is -1, which gives nullptr.
Engine::GameObject* ScrollViewDrag::CurCenterChildItem() const {
    Engine::RectTransform* content = _content.Get();
    if (!content || _curCenterChildIndex < 0 || _curCenterChildIndex >= content->ChildCount()) return nullptr;
    return content->GetChild(_curCenterChildIndex)->GetGameObject();
}

float ScrollViewDrag::ContentPos() const {
    Engine::RectTransform* content = _content.Get();
    if (!content) return 0;
    const Engine::Vector3 p = content->GetLocalPosition();
    return Dir == ScrollDir::Vertical ? p.y : p.x;
}

// Writes one axis into a copy of the position, so the other axis and z stay as they were.
void ScrollViewDrag::SetContentPos(float value) {
    Engine::RectTransform* content = _content.Get();
    if (!content) return;
    Engine::Vector3 p = content->GetLocalPosition();
    (Dir == ScrollDir::Vertical ? p.y : p.x) = value;
    content->SetLocalPosition(p);
}

// An index of -1 marks that no candidate has been seen, so the first entry is taken whatever its
// distance. For entries -100, 10 and 120 and a current position of 70 the distances are 170, 60
// and 50, so index 2 wins. On a tie the earlier child stays; an empty list returns 0 with index
// -1.
float ScrollViewDrag::FindClosestChildPos(float currentPos, int& index) const {
    index = -1;
    float best = 0;
    float bestDistance = 0;
    for (size_t i = 0; i < _childrenPos.size(); ++i) {
        const float distance = std::fabs(_childrenPos[i] - currentPos);
        if (index < 0 || distance < bestDistance) {
            index = static_cast<int>(i);
            best = _childrenPos[i];
            bestDistance = distance;
        }
    }
    return best;
}

void ScrollViewDrag::CalculateTargetOffset() { _targetPos = FindClosestChildPos(ContentPos(), _curCenterChildIndex); }

// An index outside the stored positions is ignored, and a glide already under way goes on.
void ScrollViewDrag::ChangeTagByClicking(int index) {
    if (index < 0 || index >= static_cast<int>(_childrenPos.size())) return;
    _curCenterChildIndex = index;
    _targetPos = _childrenPos[static_cast<size_t>(index)];
    _isCentering = true;
}

float ScrollViewDrag::GetChildItemWidth(int index) const {
    Engine::RectTransform* content = _content.Get();
    if (!content || index < 0 || index >= content->ChildCount()) return 0;
    const Engine::Transform* child = content->GetChild(index);
    return child->AsRect() ? child->AsRect()->SizeDelta().x : 0;
}

float ScrollViewDrag::GetChildItemHeight(int index) const {
    Engine::RectTransform* content = _content.Get();
    if (!content || index < 0 || index >= content->ChildCount()) return 0;
    const Engine::Transform* child = content->GetChild(index);
    return child->AsRect() ? child->AsRect()->SizeDelta().y : 0;
}

void ScrollViewDrag::OnBeginDrag(Engine::PointerEventData&) {
    _isCentering = false;
    _curCenterChildIndex = -1;
}

// Keeps the nearest child up to date during the drag without starting the glide, so
// CurCenterChildItem can follow the finger.
void ScrollViewDrag::OnDrag(Engine::PointerEventData&) { CalculateTargetOffset(); }

void ScrollViewDrag::OnEndDrag(Engine::PointerEventData&) {
    CalculateTargetOffset();
    _isCentering = true;
}

void ScrollViewDrag::Update() {
    if (!_isCentering || _childrenPos.empty()) return;
    // The scroll view's own inertia would carry the content past the child being snapped to.
    if (Engine::ScrollRect* scroll = _scrollView.Get()) scroll->StopMovement();
    const float current = ContentPos();
    // The step is a share of the distance left: at speed 5 and a frame of 0.02 s it is 0.1, so
    // from 0 towards 100 the content goes to 10, then 19. The clamp to 1 keeps a slow frame from
    // jumping past the target.
    const float step = Engine::Mathf::Clamp01(MoveToCenterSpeed * Engine::Time::DeltaTime());
    const float next = current + (_targetPos - current) * step;
    SetContentPos(next);
    // The glide ends within 0.01 of the target; without a tolerance the shrinking steps might
    // never reach it exactly.
    if (std::fabs(next - _targetPos) < 0.01f) _isCentering = false;
}

void ScrollViewDrag::Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) {
    Component::Deserialize(fields, context);
    // Start picks its formulas by Dir, so the value must be set before then; a later change would
    // leave positions measured along the old axis. An unknown value warns and keeps the current
    // one.
    if (auto it = fields.find("Dir"); it != fields.end()) {
        if (*it == "Horizontal" || *it == 0) Dir = ScrollDir::Horizontal;
        else if (*it == "Vertical" || *it == 1) Dir = ScrollDir::Vertical;
        else context.Warn("ScrollViewDrag: Dir " + it->dump() + " is neither Horizontal nor Vertical");
    }
    if (auto it = fields.find("MoveToCenterSpeed"); it != fields.end() && it->is_number())
        MoveToCenterSpeed = it->get<float>();
    if (auto it = fields.find("initCenter"); it != fields.end() && it->is_boolean()) initCenter = it->get<bool>();
}

}  // namespace Korvane::UIFrameWork
