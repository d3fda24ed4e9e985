#include "game/ui/ToastClipBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"

namespace Korvane {

ToastClipBehaviour::ToastClipBehaviour() { BindMessage("OnClipFadeEnd", [this] { OnClipFadeEnd(); }); }

void ToastClipBehaviour::Awake() {
    Engine::GameObject* go = GetGameObject();
    content = go->GetComponentInChildren<Engine::Text>(true);
    rt = go->GetRectTransform();
    animator = GetComponent<Engine::Animator>();
    if (!content) Engine::Log::Warning("ToastClipBehaviour on " + go->Name() + ": no Text among its children");
    if (!animator) Engine::Log::Warning("ToastClipBehaviour on " + go->Name() + ": no Animator; the toast never ends");
}

void ToastClipBehaviour::Initialize() {
    GetGameObject()->SetActive(true);
    if (Engine::RectTransform* r = rt.Get()) {
        Engine::Tween::KillAll(r);
        r->SetAnchoredPosition({0, 0});
    }
}

void ToastClipBehaviour::SetContent(const std::string& text) {
    if (Engine::Text* t = content.Get()) t->SetText(text);
    showing = true;
    if (Engine::Animator* a = animator.Get()) a->Play(FadeState, 0, 0);
}

void ToastClipBehaviour::MoveUp(float targetY) {
    Engine::RectTransform* r = rt.Get();
    if (!r) return;
    // Two moves at once would fight over the same value; the newest target is the one that counts.
    Engine::Tween::KillAll(r);
    Engine::Tween::AnchorPosY(r, targetY, MoveUpSeconds).SetEase(Engine::Ease::Linear);
}

void ToastClipBehaviour::OnClipFadeEnd() {
    // A clip with a second end event (or a stray SendMessage) must not hand the toast back twice: the pool
    // would then give one object to two callers.
    if (!showing) return;
    showing = false;
    if (OnClipEnd) OnClipEnd(this);
}

}  // namespace Korvane
