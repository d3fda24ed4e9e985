#pragma once
/// The glide of a dropdown's open list; the user dragging the list stops it at once.
#include "engine/ui/EventData.h"
#include "framework/scroll/ScrollCenter.h"

namespace Korvane::UIFrameWork {

class DropDownScrollBehaviour : public ScrollCenter, public Engine::IBeginDragHandler {
public:
    void OnBeginDrag(Engine::PointerEventData& /*eventData*/) override { isCentering = false; }
};

}  // namespace Korvane::UIFrameWork
