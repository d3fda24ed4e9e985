#include "framework/views/BaseGameView.h"

#include "engine/core/World.h"
#include "framework/core/UIComponentProvider.h"

namespace Korvane::UIFrameWork {

IViewEventCenter* BaseGameView::ViewEventCenter() const {
    return _viewEventCenter ? _viewEventCenter : UIComponentProvider::ViewEventCenter();
}

void BaseGameView::OnExit(const BaseContext&) { DestroySelf(); }

void BaseGameView::ClearContent(Engine::Transform* container) {
    if (!container) return;
    Engine::World& world = container->GetGameObject()->GetWorld();
    const int count = container->ChildCount();
    for (int i = 0; i < count; ++i) world.Destroy(container->GetChild(i)->GetGameObject());
    container->DetachChildren();
}

std::function<void()> BaseGameView::ActionWithClickSound(std::function<void()> action) {
    return [action = std::move(action)] {
        if (action) action();
    };
}

}  // namespace Korvane::UIFrameWork
