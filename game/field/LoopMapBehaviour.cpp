/*
 * Scrolls a background made of up to three copies of one sprite. SetSprite sizes the copies and
 * lays them side by side, Move slides their shared root left, and OnMoveEnd shifts copies that
 * left the view to the right end before posting MapMoveEndEvent. Copies keep positions relative to
 * the root, and idxList holds their indices from left to right, so the front is the next to be
 * moved.
 */
#include "game/field/LoopMapBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Screen.h"
#include "game/events/BattleEvents.h"
#include "game/events/BattleBus.h"
#include "game/utility/PixelTo3D.h"

namespace Korvane {

int LoopMapBehaviour::UIHeight() { return Utility::PixelTo3D::UiHeight(); }

void LoopMapBehaviour::Awake() {
    for (Engine::Image* img : GetGameObject()->GetComponentsInChildren<Engine::Image>(true)) imgs.emplace_back(img);
    if (Engine::Transform* root = GetTransform()->Find("Root")) rootTr = root->AsRect();
    // Remembered so that SetSprite can undo the scrolling that Move has built up.
    if (Engine::RectTransform* root = Root()) originPos = root->AnchoredPosition();
}

Engine::RectTransform* LoopMapBehaviour::Root() const { return rootTr.Get(); }

Engine::RectTransform* LoopMapBehaviour::Copy(int i) const {
    return i >= 0 && i < static_cast<int>(rts.size()) ? rts[i].Get() : nullptr;
}

void LoopMapBehaviour::SetSprite(Engine::SpritePtr s) {
    if (Engine::RectTransform* root = Root()) root->SetAnchoredPosition(originPos);
    singleMapWidth = 0;
    const int count = std::min<int>(3, static_cast<int>(imgs.size()));
    for (int i = 0; i < count; ++i) {
        Engine::Image* img = imgs[i].Get();
        if (!img) continue;
        img->SetSprite(s);
        img->SetNativeSize();
        Engine::RectTransform* r = img->GetRectTransform();
        rts[i] = r;
        const Engine::Vector2 size = r->SizeDelta();
        const float h = size.y;
        const float extra = static_cast<float>(UIHeight()) - (h + BottomEdge);
        // Enlarges a sprite too short to reach the top, keeping its proportions. For a UI height
        // of 1000, BottomEdge 100 and a 1600 x 800 sprite, extra is 100 and the size becomes 1800
        // x 900.
        if (extra > 0 && h > 0) r->SetSizeDelta({size.x * (h + extra) / h, h + extra});
        // Taken after the enlargement, from the first live copy, and then used for the spacing of
        // all of them.
        if (singleMapWidth == 0) singleMapWidth = r->SizeDelta().x;
        // The copies land one spacing left of the root, on it and one to the right; Overlap makes
        // neighbours cover the seam.
        r->SetAnchoredPosition({(singleMapWidth - Overlap) * static_cast<float>(i - 1), BottomEdge});
    }
}

void LoopMapBehaviour::Move() {
    Engine::RectTransform* root = Root();
    if (!root) return;
    const float newPos = root->AnchoredPosition().x - Step;
    // The tween may finish after this component is destroyed, so its callback holds a weak
    // reference.
    Engine::Ref<LoopMapBehaviour> self(this);
    Engine::Tween::AnchorPosX(root, newPos, MoveSeconds).OnComplete([self, newPos] {
        if (LoopMapBehaviour* map = self.Get()) map->OnMoveEnd(newPos);
    });
}

float LoopMapBehaviour::VisibleHalfWidth() const {
    const Engine::RectTransform* self = GetTransform()->AsRect();
    const float width = self ? self->GetRect().width : 0;
    // The design width stands in when there is no rect or its width is not positive.
    return (width > 0 ? width : static_cast<float>(Engine::Screen::DesignWidth)) / 2;
}

void LoopMapBehaviour::OnMoveEnd(float newPos) {
    Engine::RectTransform* root = Root();
    // A copy wholly past the left edge is no longer seen: it goes to the right end, ahead of the scroll.
    if (root && singleMapWidth > 0 && std::isfinite(newPos)) {
        // Bounded to one turn per copy, so a large jump cannot loop endlessly.
        for (size_t guard = 0; guard < rts.size(); ++guard) {
            Engine::RectTransform* front = Copy(idxList.front());
            if (!front) break;
            // For root x -100, copy x -1990 and width 2000 the right edge is -1090; with a visible
            // half width of 960 that copy is out of view and moves.
            const float rightEdge = root->AnchoredPosition().x + front->AnchoredPosition().x + singleMapWidth / 2;
            if (rightEdge >= -VisibleHalfWidth()) break;
            MoveImg();
        }
    }
    // Posted whether or not a copy had to be moved.
    PostBattleMessage<MapMoveEndEvent>();
}

void LoopMapBehaviour::MoveImg() {
    if (idxList.empty()) return;
    const int index = idxList.front();
    // Stays infinite if no copy is live, and the check below then leaves the position alone.
    float rightmost = -INFINITY;
    for (const auto& r : rts)
        if (r) rightmost = std::max(rightmost, r->AnchoredPosition().x);
    if (Engine::RectTransform* copy = Copy(index); copy && std::isfinite(rightmost))
        copy->SetAnchoredPosition({rightmost + singleMapWidth - Overlap, BottomEdge});
    // The index goes to the back to match the new position, keeping the list in left-to-right
    // order.
    idxList.erase(idxList.begin());
    idxList.push_back(index);
}

}  // namespace Korvane
