/*
 * Holds back the inherited glide with endDrag: a drag's start closes the gate and cancels a
 * running countdown, its end starts a new one, and the countdown's finish reopens the gate.
 */
#include "framework/scroll/PlayerScrollBehaviour.h"

namespace Korvane::UIFrameWork {

void PlayerScrollBehaviour::OnBeginDrag(Engine::PointerEventData&) {
    endDrag = false;
    if (countCor) {
        StopRoutine(countCor);
        countCor = 0;
    }
}

void PlayerScrollBehaviour::OnEndDrag(Engine::PointerEventData&) {
    if (countCor) StopRoutine(countCor);
    countCor = StartRoutine(DragCountDown());
}

Engine::Routine PlayerScrollBehaviour::DragCountDown() {
    co_await Engine::Wait::Seconds(freezingTime);
    // Cleared before DragEnd runs, so that no later drag tries to stop a routine that has already
    // finished waiting.
    countCor = 0;
    endDrag = true;
    if (DragEnd) DragEnd();
}

void PlayerScrollBehaviour::Centering() {
    if (endDrag) ScrollCenter::Centering();
}

void PlayerScrollBehaviour::Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) {
    ScrollCenter::Deserialize(fields, context);
    if (auto it = fields.find("freezingTime"); it != fields.end() && it->is_number()) freezingTime = it->get<float>();
}

}  // namespace Korvane::UIFrameWork
