#pragma once
/// Raises and lowers the modal mask of a pop-up view. A pop-up view's template has two direct children:
/// "UIMask", a full-screen panel with an Image whose colour is set here, and "UIDisplay", the content.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/core/UiSingleton.h"
#include "framework/views/UIViewLucenyType.h"

namespace Korvane::UIFrameWork {

class UIMaskManager : public UiSingleton<UIMaskManager> {
    friend class UiSingleton<UIMaskManager>;

public:
    /// Brings the view to the front of its siblings and shows its mask as kind asks, below its content.
    void SetMaskWindow(Engine::GameObject* view, UIViewLucenyType kind);
    /// Sends the view to the back of its siblings and hides its mask.
    void CancelMaskWindow(Engine::GameObject* view);

private:
    UIMaskManager() = default;
    /// Binds the manager to the view; false (with a logged error) when the view lacks its mask or content.
    bool SetForm(Engine::GameObject* view);

    Engine::Ref<Engine::GameObject> _GoCanvasRoot;
    Engine::Ref<Engine::GameObject> _GoTopPanel;
    Engine::Ref<Engine::GameObject> _GoMaskPanel;
    Engine::Ref<Engine::GameObject> _GoDisplayPanel;
};

}  // namespace Korvane::UIFrameWork
