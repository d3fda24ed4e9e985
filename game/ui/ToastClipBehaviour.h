#pragma once
/// ToastClipBehaviour: one toast, a short line of text that fades in, holds and fades out by itself. Its
/// animator's "ClipFade" state calls OnClipFadeEnd at the end of the fade, which hands the toast back to its
/// owner through OnClipEnd. The object is reused: Initialize and SetContent start it afresh.
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Korvane {

class ToastClipBehaviour : public Engine::Component {
public:
    static constexpr const char* FadeState = "ClipFade";
    /// Seconds MoveUp takes, at constant speed.
    static constexpr float MoveUpSeconds = 0.2f;

    ToastClipBehaviour();

    /// Called once per shown text, when its fade has ended (the owner takes the toast back).
    std::function<void(ToastClipBehaviour*)> OnClipEnd;

    /// Activates the object and puts it at anchored position (0, 0); a move still running from its last
    /// showing is dropped, so it cannot drag the reused toast away.
    void Initialize();
    /// Shows the text and plays the fade from its start.
    void SetContent(const std::string& text);
    /// Tweens the anchored Y to targetY (design pixels) in MoveUpSeconds, replacing a move under way.
    void MoveUp(float targetY);
    /// The fade's end (an animation event). Calls OnClipEnd once per SetContent, however often it comes.
    void OnClipFadeEnd();

    Engine::Text* Content() const { return content.Get(); }
    Engine::RectTransform* Rect() const { return rt.Get(); }
    Engine::Animator* GetAnimator() const { return animator.Get(); }
    /// Between SetContent and the end of its fade.
    bool IsShowing() const { return showing; }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Text> content;
    Engine::Ref<Engine::RectTransform> rt;
    Engine::Ref<Engine::Animator> animator;
    bool showing = false;
};

}  // namespace Korvane
