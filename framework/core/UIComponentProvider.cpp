/*
 * Finds the event, controller and view centres for code that holds no pointer to them. A getter
 * prefers the pointer stored by its setter and otherwise asks the singleton at that moment;
 * posting an event goes through the event getter. The three slots are independent, so replacing
 * one centre leaves the other two as they were.
 */
#include "framework/core/UIComponentProvider.h"

#include <atomic>

#include "engine/core/Log.h"
#include "framework/core/IViewEventCenter.h"
#include "framework/core/UIViewCenter.h"
#include "framework/core/UiViewControllerCenter.h"

namespace Korvane::UIFrameWork {

// Only what was set explicitly is stored: the defaults follow the singletons, so a centre made again by
// UIRoot::Init is never read through a stale pointer.
namespace {
std::atomic<IViewEventCenter*> eventCenter{nullptr};
std::atomic<IViewControllerCenter*> controllerCenter{nullptr};
std::atomic<IUiViewCenter*> viewCenter{nullptr};
}  // namespace

bool UIComponentProvider::RaiseUiEvent(const std::string& eventKey, UiEventArgs arg) {
    IViewEventCenter* center = ViewEventCenter();
    if (!center) {
        Engine::Log::Debug("no UI event centre for " + eventKey);
        return false;
    }
    center->TriggerUiEvent(eventKey, std::move(arg));
    return true;
}

IViewEventCenter* UIComponentProvider::ViewEventCenter() {
    // Loaded once into a local, so a setter running on another thread cannot turn the tested
    // pointer into null before it is returned.
    if (IViewEventCenter* set = eventCenter.load()) return set;
    return UiSingleton<UiViewControllerCenter>::Instance();
}

// Passing nullptr drops the override and brings the singleton back. The pointer is not owned, so
// whoever set it must clear it before the object goes.
void UIComponentProvider::SetViewEventCenter(IViewEventCenter* center) { eventCenter = center; }

IViewControllerCenter* UIComponentProvider::ViewControllerCenter() {
    if (IViewControllerCenter* set = controllerCenter.load()) return set;
    return UiSingleton<UiViewControllerCenter>::Instance();
}

void UIComponentProvider::SetViewControllerCenter(IViewControllerCenter* center) { controllerCenter = center; }

IUiViewCenter* UIComponentProvider::ViewCenter() {
    if (IUiViewCenter* set = viewCenter.load()) return set;
    return UiSingleton<UIViewCenter>::Instance();
}

void UIComponentProvider::SetViewCenter(IUiViewCenter* center) { viewCenter = center; }

}  // namespace Korvane::UIFrameWork
