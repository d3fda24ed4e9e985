/*
 * Looks up the two arrows once on waking, then shows, turns and hides them through null-tolerant
 * helpers, so an arrow that was not found is skipped.
 */
#include "game/field/ArrowBehaviour.h"

#include "engine/core/GameObject.h"

namespace Korvane {

void ArrowBehaviour::Awake() {
    Engine::Transform* self = GetTransform();
    solidArrowTr = self->Find("Solid");
    dashedArrowTr = self->Find("Dashed");
    if (Engine::Transform* t = self->Find("Solid/Arrow")) solidRender = t->GetComponent<Engine::SpriteRenderer>();
    if (Engine::Transform* t = self->Find("Dashed/Arrow")) dashedRender = t->GetComponent<Engine::SpriteRenderer>();
    // Hidden only after the lookups, since both calls go through the handles filled above.
    HideCur();
    HideLast();
}

// Activates a hidden arrow; on one already visible, a repeated call only turns it.
void ArrowBehaviour::Show(Engine::Transform* arrow, float angle) {
    if (!arrow) return;
    if (!arrow->GetGameObject()->ActiveSelf()) arrow->GetGameObject()->SetActive(true);
    arrow->SetRotation(angle);
}

void ArrowBehaviour::Hide(Engine::Transform* arrow) {
    if (arrow) arrow->GetGameObject()->SetActive(false);
}

void ArrowBehaviour::ShowCur(float angle) { Show(solidArrowTr.Get(), angle); }
void ArrowBehaviour::ShowLast(float angle) { Show(dashedArrowTr.Get(), angle); }
void ArrowBehaviour::HideCur() { Hide(solidArrowTr.Get()); }
void ArrowBehaviour::HideLast() { Hide(dashedArrowTr.Get()); }

void ArrowBehaviour::SetLayer(int layer) {
    // With layer 5 the solid arrow gets 6 and the dashed one 5.
    if (auto* sr = solidRender.Get()) sr->SetSortingOrder(layer + 1);
    if (auto* sr = dashedRender.Get()) sr->SetSortingOrder(layer);
}

}  // namespace Korvane
