#pragma once
/// ScrollSummoner: the touch area of the battle screen where the aiming pad appears. A press with a bullet in
/// hand during the player's turn shows the pad (the scene's one ScrollCircle) under the finger; dragging aims
/// through the bullet roster and releasing shoots in the knob's direction; a release with the knob back at the
/// centre, a pull off the pad, or a release outside the player's turn shoots nothing and drops the aim.
/// A press with no bullet in hand shows the toast "未选择子弹 无法攻击" instead.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Signal.h"

namespace Korvane::UI {

class ScrollCircle;

class ScrollSummoner : public Engine::Component,
                       public Engine::IPointerDownHandler,
                       public Engine::IPointerUpHandler,
                       public Engine::IBeginDragHandler,
                       public Engine::IDragHandler,
                       public Engine::IEndDragHandler {
public:
    /// Directions shorter than this count as none, and so does a knob nearer the centre than this part of the
    /// pad's radius (the pad's direction is a unit vector however near the centre the knob is).
    static constexpr float deathZone = 0.05f;

    /// The pad this area summons; nullptr when the scene has none.
    ScrollCircle* Pad() const { return scroll.Get(); }
    /// A press was accepted and its drag has not ended yet.
    bool Summoned() const { return startDrag; }

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;


protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void HoldAim(Engine::Vector2 direction);
    void ReleaseAim(Engine::Vector2 direction);
    void CancelAim();
    static void ShowToast(const std::string& text);
    bool Aims(Engine::Vector2 direction) const;

    Engine::Ref<ScrollCircle> scroll;
    int holdListener = 0;
    int releaseListener = 0;
    bool startDrag = false;
};

}  // namespace Korvane::UI
