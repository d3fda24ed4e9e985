#pragma once
/// Loads and instantiates view templates under the normal or the upper canvas (the scene objects tagged
/// "UICanvas" and "UIUpperCanvas") and keeps the live instances of each view type.
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/core/UiSingleton.h"
#include "framework/manager/UIType.h"

namespace Korvane::UIFrameWork {

class UICreateManager : public UiSingleton<UICreateManager> {
    friend class UiSingleton<UICreateManager>;

public:
    Engine::Transform* Canvas() const { return _canvas.Get(); }
    Engine::Transform* UpperCanvas() const { return _upperCanvas.Get(); }

    /// The type's scene object: a new instance for an overlapping upper type (named Name + live count), the
    /// first instance otherwise, made when missing. nullptr when the template cannot be instantiated.
    Engine::GameObject* GetSingleUI(const UIType* type);
    /// Takes the instance at index (-1: the oldest) out of the type's upper list; nullptr when there is none.
    Engine::GameObject* GetUpperUI(const UIType* type, int index);
    bool IsUpperUI(const UIType* type) const;

    void RemoveUpperUI(Engine::GameObject* object, const UIType* type);
    bool IsActiveUI(const UIType* type) const;
    void DestroySingleUI(const UIType* type);
    void ClearUIDic();
    /// Live upper-layer instances of the type, oldest first.
    std::vector<Engine::GameObject*> UpperInstances(const UIType* type);

private:
    UICreateManager();
    Engine::GameObject* Instantiate(const UIType* type, Engine::Transform* parent, const std::string& name);
    void Prune(const UIType* type);

    std::map<const UIType*, Engine::Ref<Engine::GameObject>> _UIDict;
    std::map<const UIType*, std::vector<Engine::Ref<Engine::GameObject>>> _UpperUiDict;
    std::vector<const UIType*> _UpperUiList;
    Engine::Ref<Engine::Transform> _canvas;
    Engine::Ref<Engine::Transform> _upperCanvas;
};

}  // namespace Korvane::UIFrameWork
