#pragma once
/// Base of every game screen: reaches the UI event queue so that its buttons can post UI events, takes view
/// parameters before it is entered, and destroys itself on exit (a screen is instantiated anew at each showing).
#include <any>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Dropdown.h"
#include "engine/core/Transform.h"
#include "framework/core/IUiViewCenter.h"
#include "framework/core/IViewEventCenter.h"
#include "framework/views/BaseGameData.h"
#include "framework/views/BaseView.h"

namespace Korvane::UIFrameWork {

class UIType;

class BaseGameView : public BaseView {
public:
    /// The UI event queue: the one set here, else the provider's current one.
    IViewEventCenter* ViewEventCenter() const;
    void SetViewEventCenter(IViewEventCenter* center) { _viewEventCenter = center; }

    virtual void SetParams(const ViewParams& /*params*/) {}
    virtual void Refresh(BaseGameData* /*data*/) {}
    virtual void OnClose() {}
    virtual void OnAppFocus(bool /*focused*/) {}
    virtual void OnAppPause(bool /*paused*/) {}
    /// Destroys the view's object: hidden screens are discarded.
    void OnExit(const BaseContext& context) override;

    void SetUiType(const UIType* type) { uiType = type; }
    const UIType* GetUiType() const { return uiType; }
    /// Links the view to its T data component (added when missing); the data's changes call Refresh.
    template <class T>
    T* SetDataType() {
        T* data = GetComponent<T>();
        if (!data) data = GetGameObject()->template AddComponent<T>();
        linkData = data;
        data->OnValueChanged = [self = Engine::Ref<BaseGameView>(this)](BaseGameData* changed) {
            if (BaseGameView* view = self.Get()) view->Refresh(changed);
        };
        return data;
    }
    BaseGameData* LinkData() const { return linkData.Get(); }

    /// Destroys every child of container and detaches them at once, so that content added in the same frame
    /// is all the container reports.
    static void ClearContent(Engine::Transform* container);
    /// A click callback that runs action.
    static std::function<void()> ActionWithClickSound(std::function<void()> action);
    /// Called every frame while a dropdown may be open: centres its list on the selected entry once each
    /// time the list opens; shown tracks whether it is open.
    static void CheckDropDownStatus(Engine::Dropdown* dropdown, bool& shown);
    /// Centres the dropdown's open list on its selected entry.
    static void MakeDdCenter(Engine::Dropdown* dropdown);

protected:
    void OnApplicationFocus(bool focused) override { OnAppFocus(focused); }
    void OnApplicationPause(bool paused) override { OnAppPause(paused); }

    IViewEventCenter* _viewEventCenter = nullptr;
    const UIType* uiType = nullptr;
    Engine::Ref<BaseGameData> linkData;
};

/// A game view with a typed view model, taken from the first view parameter that is a T.
template <class T>
class BaseGameViewOf : public BaseGameView {
public:
    void SetParams(const ViewParams& params) override {
        BaseGameView::SetParams(params);
        for (const std::any& p : params)
            if (const T* model = std::any_cast<T>(&p)) {
                _viewModel = *model;
                break;
            }
    }
    virtual void ViewModelChanged() {}
    const T& ViewModel() const { return _viewModel; }

protected:
    T _viewModel{};
};

}  // namespace Korvane::UIFrameWork
