#pragma once
/// The entry of the UI framework: Init makes its singletons, and show and hide requests are routed from here
/// to the context manager.
#include <string>

#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "framework/core/IUiViewCenter.h"
#include "framework/views/BaseContext.h"

namespace Korvane::UIFrameWork {

class BaseView;
class UIType;

class UIRoot {
public:
    /// Makes (again) the view creation, context, localisation, mask, view and controller centres. The scene
    /// must hold objects tagged "UICanvas" and "UIUpperCanvas"; their children are destroyed.
    static void Init();
    /// Shows the view of class T: its type (by T's simple name) is written into uiType.
    template <class T>
    static BaseView* ShowViewReflection(const UIType*& uiType, const ViewParams& params = {}) {
        return ShowViewReflectionNamed(Engine::SimpleTypeName<T>(), uiType, params);
    }
    static BaseView* ShowViewReflectionNamed(const std::string& viewClassName, const UIType*& uiType,
                                             const ViewParams& params);
    /// Hides the view of the context's type.
    static void HideView(const BaseContext& context);
    static Engine::Transform* GetNormalCanvas();
};

}  // namespace Korvane::UIFrameWork
