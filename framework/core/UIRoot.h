#pragma once
/// The entry of the UI framework: Init makes its singletons once per scene, and show and hide requests are
/// routed from here to the context manager.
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
    /// Makes the view creation, context, localisation, mask, view and controller centres for the loaded scene.
    /// The scene must hold objects tagged "UICanvas" and "UIUpperCanvas"; their children are destroyed.
    /// Once per scene: a later call in the same scene changes nothing and returns false, so the UI event handlers
    /// registered since the first call stay; after a scene load (or with the centres destroyed) it makes them
    /// afresh. The game's UI facade owns the call (its home run); nothing else should make the centres.
    static bool Init();
    /// The centres exist and were made for the loaded scene.
    static bool IsInitialized();
    /// Forgets every centre Init made, the last made first (a test's or a run's end); a later Init makes them
    /// afresh.
    static void Release();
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
