#pragma once
/// Base of every screen controller. Made by the controller centre on a scene object under its holder; collects
/// the subclass's UI event handlers (declared in RegisterHandlers with WithEvent), registers them in Init and
/// unregisters them when destroyed; opens views through the view centre and closes them again on Exit.
///
/// One-shot buttons (start, collect, continue, back...) go through WithOneShotEvent: their handler runs only
/// while its gate is open and closes the gate before it runs, so a double click, or a click while the screen
/// is still closing, acts once. The controller gate opens in Init and closes at Exit; a screen that opens and
/// closes inside a long-lived controller names its own gate and opens it each time it shows:
///
///   void RegisterHandlers() override {
///       WithOneShotEvent("result.continue", [this] { return NextRound(); }, "result");
///       WithOneShotEvent("result.back", [this] { return BackHome(); }, "result");
///   }
///   Engine::Task<> OnResultShown() { OpenOneShot("result"); ... }   // armed again for this opening
#include <functional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/core/TypeName.h"
#include "framework/core/IUiViewCenter.h"
#include "framework/core/IViewEventCenter.h"
#include "framework/core/UiEventKey.h"
#include "framework/core/UiHandlerSet.h"

namespace Korvane::UIFrameWork {

class BaseGameView;
class UIType;

/// One declared handler: the event name and the adapter registered with the UI event queue.
struct EventHandlerInfo {
    std::string Name;
    UiEventHandler Handler;
};

/// A view a controller opened and has not closed.
struct GameViewInstance {
    Engine::Ref<BaseGameView> View;
    const UIType* UiType = nullptr;
};

class ViewControllerBase : public Engine::Component {
    friend class UiViewControllerCenter;

public:
    /// View class names whose ".resume" handler is already declared.
    std::vector<std::string> ViewTypes;
    /// The view centre used by CreateView; set by the controller centre.
    IUiViewCenter* UiViewCenter = nullptr;
    /// Run at the start of Exit; the controller centre appends its cache clean-up here.
    std::vector<std::function<void()>> ExitCallback;

    /// The UI event queue: the one set by the controller centre, else the provider's (kept once read).
    IViewEventCenter* ViewEventCenter();
    void SetViewEventCenter(IViewEventCenter* center) { _viewEventCenter = center; }

    virtual void CloseSmallBoxs(const std::string& /*name*/) {}
    virtual void OpenSmallBoxs(const std::string& /*name*/) {}
    virtual void SetSmallBoxsPos(const std::string& /*name*/) {}
    /// Closes every view this controller opened, oldest first; a failure closing one is logged and skipped.
    virtual void CloseOpenedViews();
    virtual void AfterInit() {}
    /// Subclasses declare their handlers here with WithEvent.
    virtual void RegisterHandlers() {}
    virtual void BeforeDestroy() {}

    /// Declares handlers (RegisterHandlers), registers them with the UI event queue, then AfterInit.
    void Init();
    /// Ends the controller: exit callbacks, closes its views, destroys its object at the end of the frame.
    void Exit();

    /// Opens a view of class T through the view centre and records it (even when none came back).
    /// uiType receives the view's type.
    template <class T>
    T* CreateView(const UIType*& uiType, const ViewParams& params = {}) {
        static_assert(std::is_base_of_v<BaseGameView, T>, "controllers open game views");
        T* view = UiViewCenter ? UiViewCenter->CreateNormalView<T>(uiType, params) : nullptr;
        RecordOpenedView(view, uiType);
        return view;
    }
    /// Closes one view this controller opened; does nothing for any other view.
    void CloseView(BaseGameView* view);
    size_t OpenedViewCount() const { return _openedViews.size(); }

    /// The gate that opens with the controller (in Init) and closes at Exit.
    static constexpr const char* ControllerGate = "";
    /// Arms the one-shot handlers of gate: its screen or state is open (again). Ignored once closing.
    void OpenOneShot(const std::string& gate = ControllerGate);
    /// Disarms them: the screen is closing, or the one-shot act has begun.
    void CloseOneShot(const std::string& gate = ControllerGate);
    /// False for every gate once the controller exited or its object is doomed.
    bool IsOneShotOpen(const std::string& gate = ControllerGate) const;

protected:
    void OnDestroy() override;

    /// Declares a handler that ignores the payload.
    void WithEvent(const std::string& name, std::function<Engine::Task<>()> handler);
    /// Declares a typed handler, called only when the payload is a T (int32_t, UiIntPair, UiIntFlag,
    /// UiIntList, or a record type, which the handler receives as T&); any other payload is skipped.
    template <class T, class F>
    void WithEvent(const std::string& name, F handler) {
        Engine::Ref<ViewControllerBase> self(this);
        Declare(name, [self, handler = std::move(handler)](const UiEventArgs& args) mutable -> Engine::Task<> {
            if (!self) return Engine::Tasks::CompletedTask();
            auto* value = args.TryGet<T>();
            if (!value) return Engine::Tasks::CompletedTask();
            return Engine::Task<>(handler(*value)).OwnedBy(*self);  // goes with the controller
        });
    }
    /// The same through the game's catalogue entry, whose payload type picks the form.
    template <class P, class F>
    void WithEvent(const UiEventKey<P>& key, F handler) {
        if constexpr (UiEventKey<P>::HasPayload)
            WithEvent<P>(key.Str(), std::move(handler));
        else
            WithEvent(key.Str(), std::function<Engine::Task<>()>(std::move(handler)));
    }

    /// Declares the handler of a one-shot button: it runs only while gate is open, and the gate closes before it
    /// runs (before its first await), so a second delivery, in the same frame or later, does nothing until the
    /// gate is opened again. A typed handler skips a payload of another kind without using up the gate.
    void WithOneShotEvent(const std::string& name, std::function<Engine::Task<>()> handler,
                          std::string gate = ControllerGate);
    template <class T, class F>
    void WithOneShotEvent(const std::string& name, F handler, std::string gate = ControllerGate) {
        Engine::Ref<ViewControllerBase> self(this);
        Declare(name, [self, name, gate = std::move(gate),
                       handler = std::move(handler)](const UiEventArgs& args) mutable -> Engine::Task<> {
            auto* value = self ? args.TryGet<T>() : nullptr;
            if (!value || !self->TakeOneShot(gate, name)) return Engine::Tasks::CompletedTask();
            return Engine::Task<>(handler(*value)).OwnedBy(*self);
        });
    }
    template <class P, class F>
    void WithOneShotEvent(const UiEventKey<P>& key, F handler, std::string gate = ControllerGate) {
        if constexpr (UiEventKey<P>::HasPayload)
            WithOneShotEvent<P>(key.Str(), std::move(handler), std::move(gate));
        else
            WithOneShotEvent(key.Str(), std::function<Engine::Task<>()>(std::move(handler)), std::move(gate));
    }

    /// Declares the handler of "<T's class name>.resume", once per view class.
    template <class T>
    void RegisterViewResume(std::function<Engine::Task<>()> handler) {
        RegisterViewResumeNamed(Engine::SimpleTypeName<T>(), std::move(handler));
    }
    void RegisterViewResumeNamed(const std::string& viewClassName, std::function<Engine::Task<>()> handler);

private:
    void Declare(const std::string& name, UiEventHandler::Function adapter);
    void RecordOpenedView(BaseGameView* view, const UIType* uiType);
    void DetachFromCenter(const IViewEventCenter* center);
    /// Closes gate and answers true when it was open (the one-shot act may go ahead); false, with a debug
    /// line naming the event, when it was closed.
    bool TakeOneShot(const std::string& gate, const std::string& eventName);
    /// Exited, or destroyed some other way (a scene load): it lives to the end of the frame but acts on no button.
    bool Closing() const;

    std::vector<EventHandlerInfo> _handlers;
    std::vector<GameViewInstance> _openedViews;
    IViewEventCenter* _viewEventCenter = nullptr;
    bool _detached = false;  // its centre is gone: it must not pick up the provider's next one
    bool _exited = false;    // Exit ran: no gate opens again
    std::set<std::string> _openGates;
    UiHandlerSet _registrations;  // what Init registered, released when the controller is destroyed
};

}  // namespace Korvane::UIFrameWork
