/*
 * Collects a controller's event handlers, gates its one-shot buttons and tracks the views it
 * opened until they are closed. Declared handlers wait in a list until Init registers them with
 * the event centre; delivery then calls an adapter, which checks that the controller is alive and,
 * for one-shot handlers, takes the gate. Exit shuts the gates, runs the exit callbacks, closes the
 * views and then has the scene object destroyed; OnDestroy stops routines and drops the
 * registrations.
 */
#include "framework/core/ViewControllerBase.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/core/UIComponentProvider.h"
#include "framework/manager/UIType.h"
#include "framework/views/BaseGameView.h"

namespace Korvane::UIFrameWork {

IViewEventCenter* ViewControllerBase::ViewEventCenter() {
    if (!_viewEventCenter && !_detached) _viewEventCenter = UIComponentProvider::ViewEventCenter();
    return _viewEventCenter;
}

// Only stores the handler. Init's loop does the registering, so one declared later, say in
// AfterInit, stays unregistered.
void ViewControllerBase::Declare(const std::string& name, UiEventHandler::Function adapter) {
    const std::string owner = GetGameObject() ? GetGameObject()->Name() : Engine::SimpleTypeName(typeid(*this));
    _handlers.push_back({name, UiEventHandler(std::move(adapter), owner + "." + name, this)});
}

void ViewControllerBase::WithEvent(const std::string& name, std::function<Engine::Task<>()> handler) {
    // The adapter can sit in a handler set after the controller is destroyed, so it holds a Ref,
    // which then tests false, instead of a raw this.
    Engine::Ref<ViewControllerBase> self(this);
    Declare(name, [self, handler = std::move(handler)](const UiEventArgs&) -> Engine::Task<> {
        if (!self || !handler) return Engine::Tasks::CompletedTask();
        return handler().OwnedBy(*self);  // a lambda handler's task goes with the controller too
    });
}

void ViewControllerBase::WithOneShotEvent(const std::string& name, std::function<Engine::Task<>()> handler,
                                          std::string gate) {
    Engine::Ref<ViewControllerBase> self(this);
    Declare(name, [self, name, gate = std::move(gate),
                   handler = std::move(handler)](const UiEventArgs&) -> Engine::Task<> {
        // TakeOneShot comes last because it shuts the gate; an empty handler must not use it up.
        if (!self || !handler || !self->TakeOneShot(gate, name)) return Engine::Tasks::CompletedTask();
        return handler().OwnedBy(*self);
    });
}

bool ViewControllerBase::Closing() const {
    const Engine::GameObject* go = GetGameObject();
    return _exited || IsDoomed() || !go || go->IsDoomed();
}

void ViewControllerBase::OpenOneShot(const std::string& gate) {
    if (!Closing()) _openGates.insert(gate);
}

bool ViewControllerBase::IsOneShotOpen(const std::string& gate) const {
    return !Closing() && _openGates.count(gate) > 0;
}

void ViewControllerBase::CloseOneShot(const std::string& gate) { _openGates.erase(gate); }

bool ViewControllerBase::TakeOneShot(const std::string& gate, const std::string& eventName) {
    // Exit empties the gates itself; this covers a controller destroyed without Exit, whose gates
    // may still be open. In a live controller with "result" open, the first delivery erases 1
    // entry and goes ahead; the next erases 0 and is logged as ignored.
    if (Closing()) _openGates.clear();
    // Closed before the handler runs: whatever it awaits, a second delivery finds the gate shut.
    if (_openGates.erase(gate) > 0) return true;
    const Engine::GameObject* go = GetGameObject();
    Engine::Log::Debug((go ? go->Name() : std::string("controller")) + ": " + eventName + " ignored, " +
                       (Closing() ? std::string("the controller is closing")
                                  : gate.empty() ? std::string("the controller is not open")
                                                 : "\"" + gate + "\" is not open"));
    return false;
}

void ViewControllerBase::RegisterViewResumeNamed(const std::string& viewClassName,
                                                 std::function<Engine::Task<>()> handler) {
    if (std::find(ViewTypes.begin(), ViewTypes.end(), viewClassName) != ViewTypes.end()) return;
    ViewTypes.push_back(viewClassName);
    WithEvent(viewClassName + ".resume", std::move(handler));
}

void ViewControllerBase::Init() {
    OpenOneShot(ControllerGate);
    RegisterHandlers();
    IViewEventCenter* center = ViewEventCenter();
    if (!center) throw std::logic_error("no UI event centre to register " + GetGameObject()->Name() + " with");
    for (const EventHandlerInfo& info : _handlers) _registrations.Register(info.Name, info.Handler, center);
    AfterInit();
}

void ViewControllerBase::RecordOpenedView(BaseGameView* view, const UIType* uiType) {
    // A null view is recorded too. CloseView does not match it, so it counts as open until
    // CloseOpenedViews drops it.
    _openedViews.push_back({Engine::Ref<BaseGameView>(view), uiType});
}

void ViewControllerBase::CloseView(BaseGameView* view) {
    auto it = std::find_if(_openedViews.begin(), _openedViews.end(),
                           [view](const GameViewInstance& v) { return view && v.View.Get() == view; });
    if (it == _openedViews.end()) return;
    // Copied out now, since OnClose may change the list and leave the iterator invalid.
    const UIType* type = it->UiType;
    view->OnClose();
    if (IUiViewCenter* center = UIComponentProvider::ViewCenter()) center->HideNormalView(type);
    // The hooks above may have changed the list; find the entry again.
    it = std::find_if(_openedViews.begin(), _openedViews.end(),
                      [view](const GameViewInstance& v) { return v.View.Get() == view; });
    if (it != _openedViews.end()) _openedViews.erase(it);
}

void ViewControllerBase::CloseOpenedViews() {
    // The front is read afresh and copied on each pass because close hooks may add or remove
    // entries, which would break a plain loop over the vector.
    while (!_openedViews.empty()) {
        GameViewInstance entry = _openedViews.front();
        if (BaseGameView* view = entry.View.Get()) {
            try {
                view->OnClose();
                if (IUiViewCenter* center = UIComponentProvider::ViewCenter()) center->HideNormalView(entry.UiType);
            } catch (const std::exception& e) {
                Engine::Log::Info("Error when close Open View " +
                                  (entry.UiType ? entry.UiType->ToString() : std::string("null")) + ": " + e.what());
            }
        }
        if (!_openedViews.empty()) _openedViews.erase(_openedViews.begin());
    }
}

void ViewControllerBase::Exit() {
    // Its object lives to the end of the frame and its handlers still hear this frame's events: shut them first.
    _exited = true;
    _openGates.clear();
    // Runs over a copy: a callback that replaces the centre would reach DetachFromCenter, which
    // clears ExitCallback.
    auto callbacks = ExitCallback;
    for (auto& callback : callbacks)
        if (callback) callback();
    // The centre's callback has already dropped this controller from the cache, so a close hook
    // that asks for the same type does not get this one back.
    CloseOpenedViews();
    if (Engine::GameObject* go = GetGameObject(); go && !go->IsDoomed()) go->GetWorld().Destroy(go);
}

// Also runs for objects destroyed without Exit, so views are closed here too; when Exit has
// already emptied the list, that step does nothing.
void ViewControllerBase::OnDestroy() {
    StopAllRoutines();
    BeforeDestroy();
    CloseOpenedViews();
    // Queued for removal at the next delivery of each name; a centre already gone is skipped.
    _registrations.Clear();
}

void ViewControllerBase::DetachFromCenter(const IViewEventCenter* center) {
    if (_viewEventCenter == center) {
        _viewEventCenter = nullptr;
        _detached = true;
    }
    // The view centre is remade together with the controller centre.
    UiViewCenter = nullptr;
    // The centre's own callback holds a raw pointer to it, so a later Exit must not run it.
    ExitCallback.clear();
}

}  // namespace Korvane::UIFrameWork
