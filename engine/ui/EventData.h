#pragma once
/// Pointer event data and the handler interfaces the event system looks for on the raycast target and its
/// parents (the first object up the hierarchy with a handler of the event's kind receives it).
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {

class GameObject;

/// One pointer (mouse or a finger) as the event system sees it. Positions are screen pixels, origin at the
/// lower-left corner of the game's screen, y up.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;  ///< wheel notches of this scroll event
    Ref<GameObject> pointerEnter;     ///< object under the pointer with an enter handler (or the raw hit)
    Ref<GameObject> pointerPress;     ///< object that received the down (or will receive the click)
    Ref<GameObject> rawPointerPress;  ///< what the press actually hit
    Ref<GameObject> pointerDrag;      ///< object that receives the drag events
    Ref<GameObject> pointerCurrentRaycast;  ///< top-most raycast target under the pointer now
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    bool used = false;

    void Use() { used = true; }
};

struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace Engine
