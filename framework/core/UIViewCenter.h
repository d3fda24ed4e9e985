#pragma once
/// The view centre controllers call: shows a view class through UIRoot and hides a view type again.
#include "framework/core/IUiViewCenter.h"
#include "framework/core/UiSingleton.h"

namespace Korvane::UIFrameWork {

class UIViewCenter : public UiSingleton<UIViewCenter>, public IUiViewCenter {
    friend class UiSingleton<UIViewCenter>;

public:
    BaseView* CreateNormalViewNamed(const std::string& viewClassName, const UIType*& uiType,
                                    const ViewParams& params) override;
    void HideNormalView(const UIType* uiType) override;

private:
    UIViewCenter() = default;
};

}  // namespace Korvane::UIFrameWork
