/*
 * Works on one pop-up view at a time through sibling order and the mask's active state and colour.
 * Both public methods first run SetForm, which looks up the two panels and keeps them in members
 * until the next call; when it fails they change nothing in the scene. Later siblings are drawn on
 * top, so a view is raised or lowered by moving it to the last or first place.
 */
#include "framework/manager/UIMaskManager.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace Korvane::UIFrameWork {

bool UIMaskManager::SetForm(Engine::GameObject* view) {
    _GoCanvasRoot = view;
    _GoTopPanel = view;
    _GoMaskPanel = view ? view->Find("UIMask") : nullptr;
    _GoDisplayPanel = view ? view->Find("UIDisplay") : nullptr;
    if (view && _GoMaskPanel && _GoDisplayPanel) return true;
    // A template without the two panels is a content error; say which view and leave it as it is.
    Engine::Log::Error("Mask needs the children UIMask and UIDisplay: " + (view ? view->Name() : std::string("null")));
    return false;
}

void UIMaskManager::SetMaskWindow(Engine::GameObject* view, UIViewLucenyType kind) {
    if (!SetForm(view)) return;
    Engine::GameObject* mask = _GoMaskPanel.Get();
    view->GetTransform()->SetAsLastSibling();
    auto show = [mask](Engine::Color color) {
        mask->SetActive(true);
        if (auto* image = mask->GetComponent<Engine::Image>()) image->SetColor(color);
    };
    switch (kind) {
        case UIViewLucenyType::Lucency: show({1, 1, 1, 0}); break;
        case UIViewLucenyType::Translucence: show({220 / 255.0f, 220 / 255.0f, 220 / 255.0f, 50 / 255.0f}); break;
        case UIViewLucenyType::ImPenterable: show({50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 200 / 255.0f}); break;
        case UIViewLucenyType::Pentrate:
            if (mask->ActiveInHierarchy()) mask->SetActive(false);
            break;
        case UIViewLucenyType::Gaussian: mask->GetTransform()->SetLocalScale({1, 1, 1}); break;
    }
    // The mask moves last and then the content does, so the content ends above the mask and the
    // mask above any other child; in the other order the mask would cover the content.
    mask->GetTransform()->SetAsLastSibling();
    _GoDisplayPanel->GetTransform()->SetAsLastSibling();
}

void UIMaskManager::CancelMaskWindow(Engine::GameObject* view) {
    if (!SetForm(view)) return;
    view->GetTransform()->SetAsFirstSibling();
    if (Engine::GameObject* mask = _GoMaskPanel.Get(); mask->ActiveInHierarchy()) mask->SetActive(false);
}

}  // namespace Korvane::UIFrameWork
