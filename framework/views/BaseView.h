#pragma once
/// The component at the root of one screen or panel: four lifecycle hooks driven by the context manager, and
/// lookups of its child widgets by "/"-separated path.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/views/BaseContext.h"
#include "framework/views/UIViewLucenyType.h"

namespace Korvane::UIFrameWork {

class BaseView : public Engine::Component {
public:
    /// The name of the view's scene object, taken when the component is created.
    std::string ClassName;
    /// The mask shown behind this view when its type is a pop-up (template field "LucenyType").
    UIViewLucenyType LucenyType = UIViewLucenyType::Lucency;

    virtual void OnEnter(const BaseContext& /*context*/) {}
    virtual void OnExit(const BaseContext& /*context*/) {}
    virtual void OnPause(const BaseContext& /*context*/) {}
    virtual void OnResume(const BaseContext& /*context*/) {}
    virtual void HandleAndroidEscape() {}
    /// Called every frame.
    virtual void AppUpdate() {}

    /// The descendant at path under this view (or under parent); logs "Path is error::<path>" when missing.
    Engine::GameObject* FindObject(std::string_view path, Engine::GameObject* parent = nullptr) const;
    /// The T on the descendant at path; logs "Path is error::<path>" or "Component is null" when missing.
    template <class T>
    T* FindComponent(std::string_view path, Engine::GameObject* parent = nullptr) const {
        Engine::GameObject* go = FindObject(path, parent);
        if (!go) return nullptr;
        T* component = go->GetComponent<T>();
        if (!component) Engine::Log::Error("Component is null");
        return component;
    }
    /// "3-5--7" -> {3, 5, 7}: split at "-", empty and unparsable pieces skipped.
    static std::vector<int> GetIntArray(std::string_view text);
    /// "a|b||c" -> {"a", "b", "c"}.
    static std::vector<std::string> GetStringArray(std::string_view text);
    void DestroySelf();
    /// Deactivates and destroys every child of item.
    static void DestoryChild(Engine::GameObject* item);
    /// Re-parents item under parent with local scale 1 and local position 0.
    static void AddChild(Engine::GameObject* item, Engine::GameObject* parent);

    /// Raises this view's mask (pop-up types); the context manager calls it.
    void SetMaskWindow();
    void CancelMaskWindow();

    void Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) override;

protected:
    /// Subclasses that override Awake call this first.
    void Awake() override;
    void Update() override { AppUpdate(); }
};

}  // namespace Korvane::UIFrameWork
