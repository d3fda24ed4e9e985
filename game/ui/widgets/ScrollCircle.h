#pragma once
/// ScrollCircle: the aiming pad, a scroll view whose content is its knob. The touch area (ScrollSummoner) shows
/// it under the finger and hands it the drag; the knob follows the finger but stays on the ring, and the pad
/// reports the unit direction from its centre to the knob after every step (OnDragHold) and once when the drag
/// ends (OnDragRelease). Dragging more than WrapDistance past the rim gives up at once with no direction.
/// Sizes are in the pad's own layout units (design pixels on the game's canvases).
#include "engine/core/Math.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Signal.h"

namespace Korvane::UI {

class ScrollCircle : public Engine::ScrollRect {
public:
    /// How far past the rim the finger may go before the drag is given up.
    float WrapDistance = 15;

    /// Unit vector from the centre to the knob, or zero (knob at the centre, or the drag given up).
    Engine::Vector2 PointerDirection() const { return pointDirection; }
    /// Half the pad's width, taken when a drag begins.
    float Radius() const { return mRadius; }
    /// How far out the knob is: 0 at the centre, 1 on the rim.
    float KnobReach() const;
    /// A drag handed over by the touch area is under way (BeginDrag seen, EndDrag not yet).
    bool IsHolding() const { return holding; }

    Engine::Signal<Engine::Vector2>& OnDragHold() { return onDragHold; }
    Engine::Signal<Engine::Vector2>& OnDragRelease() { return onDragRelease; }

    /// Shows the pad centred on a screen point (pixels, lower-left origin), knob at the centre.
    void ShowAt(Engine::Vector2 screenPoint);
    /// Hides the pad with its knob back at the centre.
    void Hide();

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    /// Ends the drag once: OnDragRelease with the last direction, knob back to the centre, pad hidden.
    void OnEndDrag(Engine::PointerEventData& eventData) override;

    /// Fields: those of ScrollRect, and "wrapDistance". Without "content" the knob is the first child.
    void Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    void CentreKnob();

    float mRadius = 0;
    Engine::Vector2 pointDirection;
    // Our own flag rather than the scroll view's: hiding the pad at pointer-up (before the drag end arrives)
    // disables the scroll view and clears its dragging state, but the release must still be reported.
    bool holding = false;
    Engine::Signal<Engine::Vector2> onDragHold;
    Engine::Signal<Engine::Vector2> onDragRelease;
};

}  // namespace Korvane::UI
