#pragma once
/// The record of what is shown: a stack for the normal layer (the top is the active view; the one below is
/// paused) and a list for the upper layer. Calls the views' lifecycle hooks.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/core/IUiViewCenter.h"
#include "framework/core/UiSingleton.h"
#include "framework/views/BaseContext.h"

namespace Korvane::UIFrameWork {

class BaseView;
class UIType;

class ContextManager : public UiSingleton<ContextManager> {
    friend class UiSingleton<ContextManager>;

public:
    /// Shows the context's view (pausing the normal top when it is a normal type). Failures are logged with
    /// "error when push new View: ..."; the result is the view when it was obtained, else nullptr.
    BaseView* Push(std::shared_ptr<BaseContext> context, const ViewParams& params = {});
    /// Exits the normal top when it has the context's type (any type for nullptr) and resumes the one below.
    /// A different top type logs "Want to pop <given>, get got <top>" and changes nothing.
    void Pop(const BaseContext* context);
    /// Exits the oldest instance of an upper-layer type, if a context of that type was shown.
    void RemoveUpperView(const UIType* type);
    void Remove(Engine::GameObject* object, const UIType* type);
    const BaseContext* PeekOrNull() const;
    void ClearStack() { _contextStack.clear(); }
    void PrintContext() const;
    size_t NormalCount() const { return _contextStack.size(); }
    size_t UpperCount() const { return _contextList.size(); }

private:
    ContextManager() = default;
    BaseView* ShowView(const BaseContext& context, const ViewParams& params);

    std::vector<std::shared_ptr<BaseContext>> _contextStack;
    std::vector<std::shared_ptr<BaseContext>> _contextList;
};

}  // namespace Korvane::UIFrameWork
