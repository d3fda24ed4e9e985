#pragma once
/// Static locator of the framework's three centres. Unless a test or the game sets one, each reads the
/// current singleton (nothing before UIRoot::Init).
///
///   UIComponentProvider::RaiseUiEvent("score.reset");
///   UIComponentProvider::RaiseUiEvent("score.changed", score);
#include <string>

#include "framework/event/UiEventArgs.h"

namespace Korvane::UIFrameWork {

class IViewEventCenter;
class IViewControllerCenter;
class IUiViewCenter;

class UIComponentProvider {
public:
    /// The one way code posts a UI event: on the current event centre, or nowhere (a debug line says so) when
    /// there is none yet, as before UIRoot::Init or in a test without UI. Returns whether a centre took it.
    static bool RaiseUiEvent(const std::string& eventKey, UiEventArgs arg = {});

    static IViewEventCenter* ViewEventCenter();
    static void SetViewEventCenter(IViewEventCenter* center);
    static IViewControllerCenter* ViewControllerCenter();
    static void SetViewControllerCenter(IViewControllerCenter* center);
    static IUiViewCenter* ViewCenter();
    static void SetViewCenter(IUiViewCenter* center);
};

}  // namespace Korvane::UIFrameWork
