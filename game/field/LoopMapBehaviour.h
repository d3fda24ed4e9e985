#pragma once
/// LoopMapBehaviour: the battle screen's background, three copies of the stage's picture side by side under a
/// moving "Root". Each Move scrolls it one step left over 3 s and then posts MapMoveEndEvent; a copy that has
/// scrolled out on the left is moved to the right end, so the picture never runs out.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace Korvane {

class LoopMapBehaviour : public Engine::Component {
public:
    /// The copies' bottom edge, in design pixels from the bottom of the screen (the top of the battle UI).
    static constexpr float BottomEdge = 536;
    /// Neighbouring copies overlap by this much, hiding any seam.
    static constexpr float Overlap = 3;
    static constexpr float MoveSeconds = 3;

    /// Distance of one move, in design pixels.
    float Step = 100;

    /// Resets the scroll and lays the copies out with picture s, enlarged (aspect kept) to reach the top of
    /// the screen when it is shorter than the space above the battle UI.
    void SetSprite(Engine::SpritePtr s);
    /// One scroll step, then MapMoveEndEvent.
    void Move();
    /// Moves the copy first in idxList to the right end of the row and sends its index to the back.
    void MoveImg();

    float SingleMapWidth() const { return singleMapWidth; }
    const std::vector<int>& IdxList() const { return idxList; }
    Engine::RectTransform* Root() const;
    Engine::Vector2 OriginPos() const { return originPos; }
    Engine::RectTransform* Copy(int i) const;
    /// Height of the 720-wide design canvas on this screen.
    static int UIHeight();

protected:
    void Awake() override;

private:
    void OnMoveEnd(float newPos);
    float VisibleHalfWidth() const;
    std::vector<Engine::Ref<Engine::Image>> imgs;
    std::array<Engine::Ref<Engine::RectTransform>, 3> rts;
    std::vector<int> idxList{0, 1, 2};
    float singleMapWidth = 0;
    Engine::Ref<Engine::RectTransform> rootTr;
    Engine::Vector2 originPos;
};

}  // namespace Korvane
