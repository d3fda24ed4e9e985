/*
 * Creates and destroys the framework's singletons and turns show and hide requests into calls on
 * the context manager. A show request goes from the view centre to UIRoot, which looks up the
 * view's type, wraps it in a new context and pushes that. A hide request takes the same route and
 * ends in a pop or a removal. Without the managers no view is shown or hidden.
 */
#include "framework/core/UIRoot.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

#include "framework/core/UIViewCenter.h"
#include "framework/core/UiViewControllerCenter.h"
#include "framework/localization/Localization.h"
#include "framework/manager/ContextManager.h"
#include "framework/manager/UICreateManager.h"
#include "framework/manager/UIMaskManager.h"
#include "framework/manager/UIType.h"

namespace Korvane::UIFrameWork {

namespace {
// A plain object of the scene the centres were made for: a scene load takes it away, and with it the claim
// that the framework is made.
Engine::Ref<Engine::GameObject> madeForScene;
}  // namespace

bool UIRoot::IsInitialized() {
    // The marker is needed beside the centres: they can outlive a scene load, but the reference to
    // the scene's object then reads as empty and the whole test fails.
    return madeForScene && UICreateManager::Instance() && ContextManager::Instance() && UIMaskManager::Instance() &&
           UIViewCenter::Instance() && UiViewControllerCenter::Instance();
}

bool UIRoot::Init() {
    // Making the centres again would drop every UI event handler registered with the old controller centre.
    if (IsInitialized()) {
        Engine::Log::Debug("UIRoot: the UI framework is already made for this scene");
        return false;
    }
    UICreateManager::Create();
    ContextManager::Create();
    UiSingleton<Localization>::Create();
    UIMaskManager::Create();
    UIViewCenter::Create();
    UiViewControllerCenter::Create();
    // With no current world the marker stays null, so IsInitialized remains false and a further
    // Init makes the centres again.
    madeForScene = Engine::World::HasCurrent() ? Engine::World::Current().CreateGameObject("UIRootScene") : nullptr;
    return true;
}

void UIRoot::Release() {
    UiViewControllerCenter::Destroy();
    UIViewCenter::Destroy();
    ContextManager::Destroy();
    UIMaskManager::Destroy();
    UiSingleton<Localization>::Destroy();
    UICreateManager::Destroy();
    madeForScene.Reset();
}

BaseView* UIRoot::ShowViewReflectionNamed(const std::string& viewClassName, const UIType*& uiType,
                                          const ViewParams& params) {
    // Written before the context manager is looked up, so the caller has the type even when
    // nullptr comes back.
    uiType = UIType::GetUIType(viewClassName);
    ContextManager* contexts = ContextManager::Instance();
    if (!contexts) return nullptr;
    return contexts->Push(std::make_shared<BaseContext>(uiType), params);
}

void UIRoot::HideView(const BaseContext& context) {
    ContextManager* contexts = ContextManager::Instance();
    UICreateManager* creator = UICreateManager::Instance();
    if (!contexts || !creator || !context.ViewType) return;
    // Upper views are taken out by type. The rest are popped with a pointer to the caller's
    // context, which HideNormalView builds as a temporary, so that pointer is good only during the
    // call.
    if (creator->IsUpperUI(context.ViewType)) contexts->RemoveUpperView(context.ViewType);
    else contexts->Pop(&context);
}

Engine::Transform* UIRoot::GetNormalCanvas() {
    UICreateManager* creator = UICreateManager::Instance();
    return creator ? creator->Canvas() : nullptr;
}

BaseView* UIViewCenter::CreateNormalViewNamed(const std::string& viewClassName, const UIType*& uiType,
                                              const ViewParams& params) {
    return UIRoot::ShowViewReflectionNamed(viewClassName, uiType, params);
}

void UIViewCenter::HideNormalView(const UIType* uiType) { UIRoot::HideView(BaseContext(uiType)); }

}  // namespace Korvane::UIFrameWork
