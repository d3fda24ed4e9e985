/*
 * Gives game screens their event queue, their discard-on-exit behaviour and helpers for containers
 * and dropdowns. The dropdown helpers work as a pair: the status check is polled, and on the frame
 * a list appears it calls the centring step once.
 */
#include "framework/views/BaseGameView.h"

#include "engine/core/World.h"
#include "framework/core/UIComponentProvider.h"
#include "framework/scroll/DropDownScrollBehaviour.h"
#include "engine/ui/ScrollRect.h"

namespace Korvane::UIFrameWork {

IViewEventCenter* BaseGameView::ViewEventCenter() const {
    return _viewEventCenter ? _viewEventCenter : UIComponentProvider::ViewEventCenter();
}

void BaseGameView::OnExit(const BaseContext&) { DestroySelf(); }

void BaseGameView::ClearContent(Engine::Transform* container) {
    if (!container) return;
    Engine::World& world = container->GetGameObject()->GetWorld();
    const int count = container->ChildCount();
    // Destruction takes effect at the end of the frame, so indexes and count hold during the loop;
    // detaching comes last because it empties the child list.
    for (int i = 0; i < count; ++i) world.Destroy(container->GetChild(i)->GetGameObject());
    container->DetachChildren();
}

std::function<void()> BaseGameView::ActionWithClickSound(std::function<void()> action) {
    return [action = std::move(action)] {
        // An empty action still yields a callback that can be invoked.
        if (action) action();
    };
}

void BaseGameView::CheckDropDownStatus(Engine::Dropdown* dropdown, bool& shown) {
    if (!dropdown) return;
    Engine::GameObject* list = dropdown->GetGameObject()->Find("Dropdown List");
    // A closing list can still be found until the frame ends, so a doomed one counts as closed.
    // That resets shown and lets the next opening be centred again.
    if (list && !list->IsDoomed()) {
        if (shown) return;
        shown = true;
        MakeDdCenter(dropdown);
    } else {
        shown = false;
    }
}

void BaseGameView::MakeDdCenter(Engine::Dropdown* dropdown) {
    if (!dropdown) return;
    Engine::GameObject* list = dropdown->GetGameObject()->Find("Dropdown List");
    if (!list) return;
    // Each call adds another component to the list, which is why CheckDropDownStatus sets shown
    // before calling.
    auto* center = list->AddComponent<DropDownScrollBehaviour>();
    auto* scroll = list->GetComponent<Engine::ScrollRect>();
    Engine::RectTransform* content = scroll ? scroll->GetContent() : nullptr;
    // The first entry's height stands for all entries. With no entry, the behaviour keeps the
    // height it already has.
    if (content && content->ChildCount() > 0)
        if (const Engine::RectTransform* first = content->GetChild(0)->AsRect()) center->SetItemHeight(first->GetRect().height);
    center->UpdateTargetItemPosY(dropdown->GetValue());
}

}  // namespace Korvane::UIFrameWork
