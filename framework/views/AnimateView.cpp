/*
 * Turns the view's lifecycle hooks into animator triggers. The animator comes from the template
 * field, from SetAnimator, or from the view's own object as the fallback in Awake.
 */
#include "framework/views/AnimateView.h"

#include "engine/content/Template.h"
#include "engine/core/GameObject.h"

namespace Korvane::UIFrameWork {

void AnimateView::Awake() {
    BaseView::Awake();
    // An animator that is already set is kept.
    if (!_animator) _animator = GetComponent<Engine::Animator>();
}

void AnimateView::Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) {
    BaseView::Deserialize(fields, context);
    if (auto it = fields.find("animator"); it != fields.end() && it->is_string())
        if (Engine::GameObject* go = context.FindObject(it->get<std::string>())) {
            _animator = go->GetComponent<Engine::Animator>();
            // The reference stays empty after this warning, which leaves the fallback in Awake
            // open.
            if (!_animator) context.Warn("AnimateView: no Animator at " + it->get<std::string>());
        }
}

void AnimateView::Trigger(const char* name) {
    // Without a live animator the hook does nothing.
    if (Engine::Animator* animator = _animator.Get()) animator->SetTrigger(name);
}

void AnimateView::OnEnter(const BaseContext&) { Trigger("OnEnter"); }
void AnimateView::OnExit(const BaseContext&) { Trigger("OnExit"); }
void AnimateView::OnPause(const BaseContext&) { Trigger("OnPause"); }
void AnimateView::OnResume(const BaseContext&) { Trigger("OnResume"); }

}  // namespace Korvane::UIFrameWork
