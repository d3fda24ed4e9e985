#pragma once
/// The UI event side of the controller centre: post named UI events and (un)register their handlers.
/// Every operation may be called from any thread; delivery happens on the main thread once per frame.
#include <memory>
#include <string>
#include <string_view>

#include "framework/event/UiEventArgs.h"
#include "framework/event/UiEventHandler.h"

namespace Korvane::UIFrameWork {

class IViewEventCenter {
public:
    virtual ~IViewEventCenter() = default;
    /// Queues the addition of handler to the name's set (made on first use); applied at the next delivery.
    virtual void RegisterUiEventHandler(const std::string& eventKey, UiEventHandler handler) = 0;
    /// Queues the removal of handler when the name has a set; does nothing otherwise.
    virtual void UnRegisterUiEventHandler(const std::string& eventKey, UiEventHandler handler) = 0;
    /// Logs and queues the event ("score.reset", "score.changed" with 3...). An empty or blank name is ignored.
    virtual void TriggerUiEvent(const std::string& eventKey, UiEventArgs arg = {}) = 0;

    /// Expires when this centre is destroyed, so that a UiHandlerSet released later does not call into it.
    std::weak_ptr<const void> LifeToken() const { return lifeToken; }

private:
    std::shared_ptr<const int> lifeToken = std::make_shared<const int>(0);
};

}  // namespace Korvane::UIFrameWork
