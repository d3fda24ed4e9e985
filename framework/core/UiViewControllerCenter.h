#pragma once
/// The hub of the UI layer: the registry of view controllers and the UI event queue. Game code reaches it only
/// through IViewEventCenter and IViewControllerCenter, from UIComponentProvider. Made by UIRoot::Init.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/core/IViewControllerCenter.h"
#include "framework/core/IViewEventCenter.h"
#include "framework/core/UiSingleton.h"
#include "framework/event/EventHandler.h"

namespace Korvane::UIFrameWork {

class UiViewControllerCenter;

/// One queued UI event.
struct UiEventCall {
    std::string EventKey;
    UiEventArgs Args;
};

/// Drives the centre's delivery once per frame from the scene object "UiViewControllerCenter".
class UiViewControllerCenterHolder : public Engine::Component {
public:
    UiViewControllerCenter* Center = nullptr;

protected:
    void Update() override;
};

class UiViewControllerCenter : public UiSingleton<UiViewControllerCenter>,
                               public IViewEventCenter,
                               public IViewControllerCenter {
    friend class UiSingleton<UiViewControllerCenter>;

public:
    ~UiViewControllerCenter() override;
    UiViewControllerCenter(const UiViewControllerCenter&) = delete;
    UiViewControllerCenter& operator=(const UiViewControllerCenter&) = delete;

    // IViewEventCenter
    void RegisterUiEventHandler(const std::string& eventKey, UiEventHandler handler) override;
    void UnRegisterUiEventHandler(const std::string& eventKey, UiEventHandler handler) override;
    void TriggerUiEvent(const std::string& eventKey, UiEventArgs arg = {}) override;

    // IViewControllerCenter
    ViewControllerBase* GetViewControllerOf(const ViewControllerClass& type) override;
    Engine::Task<> CloseExceptViewControllerOf(std::type_index type) override;
    Engine::Task<> CloseAssignViewControllerOf(std::type_index type) override;

    /// Delivers every queued event, also those posted while delivering. Main thread; the holder calls it.
    /// An exception from a handler leaves here; the events still queued wait for the next call.
    void HandleEvents();
    /// Parent of every controller's scene object ("ViewControllerHolder"), remade when it was destroyed.
    Engine::GameObject* Holder();
    /// Events queued and not yet delivered.
    size_t QueuedEventCount() const;

    /// Called on the main thread with every event as it is taken from the queue, before its handlers (also
    /// for a name nobody handles).
    using DeliveryObserver = std::function<void(const std::string& eventKey, const UiEventArgs& args)>;
    /// A process-wide diagnostic hook (the --trace writer), like a log sink: one slot for every centre, kept
    /// when UIRoot::Init makes the centre again; an empty function clears it. Set it on the main thread.
    static void SetDeliveryObserver(DeliveryObserver observer);

private:
    UiViewControllerCenter();
    ViewControllerBase* NewViewController(const ViewControllerClass& type);
    ViewControllerBase* FindLive(std::type_index type) const;
    void Forget(std::type_index type, const ViewControllerBase* controller);
    std::shared_ptr<EventHandler> FindHandlerSet(const std::string& eventKey);
    static DeliveryObserver& Observer();

    Engine::Ref<Engine::GameObject> _holder;
    Engine::Ref<Engine::GameObject> _driver;
    // Insertion order is the enumeration order CloseExceptViewController walks backwards.
    std::vector<std::pair<std::type_index, Engine::Ref<ViewControllerBase>>> _cacheViewControllers;
    // Every controller this centre made, so that a replaced centre can cut them loose.
    std::vector<Engine::Ref<ViewControllerBase>> _made;
    mutable std::mutex _eventHandlersLock;
    std::unordered_map<std::string, std::shared_ptr<EventHandler>> _eventHandlers;
    mutable std::mutex _queueLock;
    std::deque<UiEventCall> _uiEventQueue;
    bool _delivering = false;
};

}  // namespace Korvane::UIFrameWork
