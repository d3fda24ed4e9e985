#pragma once
/// UiHandlerSet: the UI-queue handlers of one component, owned by it. Hold one as a member; every handler it
/// registered is unregistered when the set goes (with its component), or earlier by Clear. No flags, no
/// mirrored unregister list: the set remembers the centre, the name and the very handler it registered.
/// Safe when the centre is already gone (UIRoot::Init remade it, or the run is ending): nothing is left there.
///
///   class Scoreboard : public Engine::Component {
///       UiHandlerSet uiHandlers;
///       void Start() override {
///           uiHandlers.Register("round.over", this, &Scoreboard::OnRoundOver, "scoreboard");
///       }
///       void Update() override {
///           // The UI root may make the centre again; register on the new one.
///           if (!uiHandlers.RegisteredWith(UIComponentProvider::ViewEventCenter())) { uiHandlers.Clear(); ... }
///       }
///   };
///
/// Handlers bound to a component (UiEventHandler::Bind, or an owner given) also expire with it, and the queue
/// never invokes an expired handler; the set is what releases the registration itself. Any thread, like the
/// centre's own registration calls.
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/core/IViewEventCenter.h"
#include "framework/event/UiEventHandler.h"

namespace Korvane::UIFrameWork {

class UiHandlerSet {
public:
    UiHandlerSet() = default;
    ~UiHandlerSet() { Clear(); }
    UiHandlerSet(const UiHandlerSet&) = delete;
    UiHandlerSet& operator=(const UiHandlerSet&) = delete;

    /// Registers handler under eventKey on center (nullptr: UIComponentProvider::ViewEventCenter()).
    /// False when there is no centre or the handler is empty.
    bool Register(const std::string& eventKey, UiEventHandler handler, IViewEventCenter* center = nullptr);
    /// Registers owner->method, bound with UiEventHandler::Bind (so it also expires with the owner).
    template <class C, class M>
    bool Register(const std::string& eventKey, C* owner, M method, std::string label = {},
                  IViewEventCenter* center = nullptr) {
        return Register(eventKey, UiEventHandler::Bind(owner, method, std::move(label)), center);
    }

    /// Unregisters every handler of the set from the centres still alive, and forgets them.
    void Clear();
    /// Handlers registered on centres still alive.
    size_t Count() const;
    /// True when the set holds a registration on this live centre (false for nullptr).
    bool RegisteredWith(const IViewEventCenter* center) const;

private:
    struct Entry {
        IViewEventCenter* Center = nullptr;
        std::weak_ptr<const void> CenterLife;
        std::string EventKey;
        UiEventHandler Handler;
    };
    mutable std::mutex lock;
    std::vector<Entry> entries;
};

}  // namespace Korvane::UIFrameWork
