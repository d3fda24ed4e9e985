#pragma once
/// Static locator of the framework's three centres. Unless a test or the game sets one, each reads the
/// current singleton (nothing before UIRoot::Init).
///
///   UIComponentProvider::ViewEventCenter()->TriggerUiEvent("coin.modify");
namespace Korvane::UIFrameWork {

class IViewEventCenter;
class IViewControllerCenter;
class IUiViewCenter;

class UIComponentProvider {
public:
    static IViewEventCenter* ViewEventCenter();
    static void SetViewEventCenter(IViewEventCenter* center);
    static IViewControllerCenter* ViewControllerCenter();
    static void SetViewControllerCenter(IViewControllerCenter* center);
    static IUiViewCenter* ViewCenter();
    static void SetViewCenter(IUiViewCenter* center);
};

}  // namespace Korvane::UIFrameWork
