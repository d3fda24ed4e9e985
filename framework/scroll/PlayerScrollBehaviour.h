#pragma once
/// A centring list that only glides once the user has left it alone for freezingTime seconds after a drag.
#include <functional>

#include "engine/core/Routine.h"
#include "engine/ui/EventData.h"
#include "framework/scroll/ScrollCenter.h"

namespace Korvane::UIFrameWork {

class PlayerScrollBehaviour : public ScrollCenter, public Engine::IBeginDragHandler, public Engine::IEndDragHandler {
public:
    using OnDragEnd = std::function<void()>;

    float freezingTime = 5;  ///< seconds
    bool endDrag = true;
    /// Run when the wait after a drag is over.
    OnDragEnd DragEnd;

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;
    /// Waits freezingTime, then lets the glide go on and runs DragEnd.
    Engine::Routine DragCountDown();
    void Centering() override;

    /// Fields: those of ScrollCenter and "freezingTime".
    void Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    Engine::RoutineId countCor = 0;
};

}  // namespace Korvane::UIFrameWork
