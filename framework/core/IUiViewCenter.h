#pragma once
/// What controllers call to show and hide views (implemented by UIViewCenter).
#include <any>
#include <string>
#include <vector>

#include "engine/core/TypeName.h"

namespace Korvane::UIFrameWork {

class BaseView;
class UIType;

/// Parameters handed to a view's SetParams before its OnEnter.
using ViewParams = std::vector<std::any>;

class IUiViewCenter {
public:
    virtual ~IUiViewCenter() = default;

    /// Shows the view of class T: its type is looked up by T's simple name and written into uiType.
    /// The shown view as a T, or nullptr.
    template <class T>
    T* CreateNormalView(const UIType*& uiType, const ViewParams& params = {}) {
        return dynamic_cast<T*>(CreateNormalViewNamed(Engine::SimpleTypeName<T>(), uiType, params));
    }
    virtual void HideNormalView(const UIType* uiType) = 0;

    /// CreateNormalView for a view class known by its simple name.
    virtual BaseView* CreateNormalViewNamed(const std::string& viewClassName, const UIType*& uiType,
                                            const ViewParams& params) = 0;
};

}  // namespace Korvane::UIFrameWork
