#pragma once
/// DragAimBehaviour: a bare aiming control for a person playing before the battle screen's aiming pad exists.
/// Put it on a raycast target over the battlefield. When the player's turn becomes available it selects the
/// first loaded bullet (or reloads by hand when none is loaded); dragging aims along the drag, pulled away from
/// the target as on the pad (the direction only, as the pad gives), and releasing shoots. A drag shorter than
/// DeadZone screen pixels cancels the aim.
#include "engine/core/Component.h"
#include "engine/ui/EventData.h"
#include "game/events/EventMessage.h"
#include "game/events/ListenerSet.h"

namespace Korvane {

class DragAimBehaviour : public Engine::Component,
                         public Engine::IBeginDragHandler,
                         public Engine::IDragHandler,
                         public Engine::IEndDragHandler {
public:
    float DeadZone = 20;

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

    /// The drag vector the control hands to the roster for a drag from press to now: the unit direction, or
    /// zero when shorter than the dead zone.
    Engine::Vector2 DragVector(Engine::Vector2 press, Engine::Vector2 now) const;

protected:
    void Start() override;

private:
    void OnTurnAvailable(const EventMessage& msg);
    ListenerSet listeners;
    bool aiming = false;
};

}  // namespace Korvane
