#pragma once
/// The registry side of the controller centre: at most one live controller per controller class.
/// Main thread only.
#include <string>
#include <typeindex>

#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/core/TypeName.h"

namespace Korvane::UIFrameWork {

class ViewControllerBase;

/// What the centre needs to know of a controller class to make one without naming it.
struct ViewControllerClass {
    std::type_index Type = typeid(void);
    std::string Name;
    ViewControllerBase* (*Attach)(Engine::GameObject*) = nullptr;

    template <class T>
    static ViewControllerClass Of() {
        return {typeid(T), Engine::SimpleTypeName<T>(),
                [](Engine::GameObject* go) -> ViewControllerBase* { return go->AddComponent<T>(); }};
    }
};

class IViewControllerCenter {
public:
    virtual ~IViewControllerCenter() = default;

    /// The live controller of class T, made (and initialised) when there is none.
    template <class T>
    T* GetViewController() {
        return static_cast<T*>(GetViewControllerOf(ViewControllerClass::Of<T>()));
    }
    /// Exits every cached controller except the one of class T (nothing when T has none). Complete on return;
    /// a failure is carried by the task.
    template <class T>
    Engine::Task<> CloseExceptViewController() {
        return CloseExceptViewControllerOf(typeid(T));
    }
    /// Exits the controller of class T, if there is a live one. Complete on return.
    template <class T>
    Engine::Task<> CloseAssignViewController() {
        return CloseAssignViewControllerOf(typeid(T));
    }

    virtual ViewControllerBase* GetViewControllerOf(const ViewControllerClass& type) = 0;
    virtual Engine::Task<> CloseExceptViewControllerOf(std::type_index type) = 0;
    virtual Engine::Task<> CloseAssignViewControllerOf(std::type_index type) = 0;
};

}  // namespace Korvane::UIFrameWork
