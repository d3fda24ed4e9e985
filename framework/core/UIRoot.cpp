#include "framework/core/UIRoot.h"

#include <memory>

#include "framework/core/UIViewCenter.h"
#include "framework/core/UiViewControllerCenter.h"
#include "framework/localization/Localization.h"
#include "framework/manager/ContextManager.h"
#include "framework/manager/UICreateManager.h"
#include "framework/manager/UIMaskManager.h"
#include "framework/manager/UIType.h"

namespace Korvane::UIFrameWork {

void UIRoot::Init() {
    UICreateManager::Create();
    ContextManager::Create();
    UiSingleton<Localization>::Create();
    UIMaskManager::Create();
    UIViewCenter::Create();
    UiViewControllerCenter::Create();
}

BaseView* UIRoot::ShowViewReflectionNamed(const std::string& viewClassName, const UIType*& uiType,
                                          const ViewParams& params) {
    uiType = UIType::GetUIType(viewClassName);
    ContextManager* contexts = ContextManager::Instance();
    if (!contexts) return nullptr;
    return contexts->Push(std::make_shared<BaseContext>(uiType), params);
}

void UIRoot::HideView(const BaseContext& context) {
    ContextManager* contexts = ContextManager::Instance();
    UICreateManager* creator = UICreateManager::Instance();
    if (!contexts || !creator || !context.ViewType) return;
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
