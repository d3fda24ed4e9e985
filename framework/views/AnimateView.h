#pragma once
/// A view whose lifecycle drives its animator: each hook sets the trigger of the same name ("OnEnter",
/// "OnExit", "OnPause", "OnResume").
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "framework/views/BaseView.h"

namespace Korvane::UIFrameWork {

class AnimateView : public BaseView {
public:
    void OnEnter(const BaseContext& context) override;
    void OnExit(const BaseContext& context) override;
    void OnPause(const BaseContext& context) override;
    void OnResume(const BaseContext& context) override;

    Engine::Animator* GetAnimator() const { return _animator.Get(); }
    void SetAnimator(Engine::Animator* animator) { _animator = animator; }

    /// Fields: those of BaseView and "animator" (path of the object with the Animator; the view's own when
    /// left out).
    void Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) override;

protected:
    void Awake() override;

private:
    void Trigger(const char* name);
    Engine::Ref<Engine::Animator> _animator;
};

}  // namespace Korvane::UIFrameWork
