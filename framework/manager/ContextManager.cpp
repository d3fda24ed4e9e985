/*
 * Keeps the record of shown views and drives their lifecycle hooks in step with it. Push sends a
 * context to the upper list or the normal stack according to its type, gets the object from
 * UICreateManager and enters the view; on the normal stack the previous top is paused first. Pop
 * exits the top and resumes the one beneath. UICreateManager must exist before views are shown or
 * removed, because Creator throws without it, and only Push catches that.
 */
#include "framework/manager/ContextManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "framework/manager/UICreateManager.h"
#include "framework/manager/UIType.h"
#include "framework/views/BaseGameView.h"
#include "framework/views/BaseView.h"

namespace Korvane::UIFrameWork {

namespace {
UICreateManager& Creator() {
    UICreateManager* creator = UICreateManager::Instance();
    if (!creator) throw std::logic_error("the UI root is not initialised");
    return *creator;
}

// For a normal type GetSingleUI makes a missing object again, so pausing or resuming can
// instantiate a view whose object was destroyed.
BaseView* ViewOf(const UIType* type) {
    Engine::GameObject* go = Creator().GetSingleUI(type);
    return go ? go->GetComponent<BaseView>() : nullptr;
}
}  // namespace

BaseView* ContextManager::ShowView(const BaseContext& context, const ViewParams& params) {
    Engine::GameObject* go = Creator().GetSingleUI(context.ViewType);
    if (!go) throw std::runtime_error("no view template at " + context.ViewType->Path);
    BaseView* view = go->GetComponent<BaseView>();
    if (!view) return nullptr;
    // Parameters are set before OnEnter so the hook can use them; a view that is not a
    // BaseGameView is entered without them.
    if (auto* game = dynamic_cast<BaseGameView*>(view); game && !params.empty()) game->SetParams(params);
    view->OnEnter(context);
    if (context.ViewType->IsPopUp) view->SetMaskWindow();
    return view;
}

BaseView* ContextManager::Push(std::shared_ptr<BaseContext> context, const ViewParams& params) {
    BaseView* view = nullptr;
    bool shown = false;
    BaseContext* paused = nullptr;
    try {
        if (!context || !context->ViewType) throw std::invalid_argument("the view class has no view type");
        const UIType* type = context->ViewType;
        if (Creator().IsUpperUI(type)) {
            _contextList.push_back(context);
            view = ShowView(*context, params);
        } else {
            if (!_contextStack.empty()) {
                paused = _contextStack.back().get();
                if (BaseView* top = ViewOf(paused->ViewType)) {
                    top->OnPause(*paused);
                    if (paused->ViewType->IsPopUp) top->CancelMaskWindow();
                }
            }
            _contextStack.push_back(context);
            view = ShowView(*context, params);
        }
        // Skipped when anything above throws. A null view cannot tell that, since an object
        // without a BaseView also gives null without throwing.
        shown = true;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("error when push new View: ") + e.what());
    }
    // A showing that never got its view leaves no record behind, and the view it paused comes back.
    if (!shown && !view && context && context->ViewType) {
        if (auto it = std::find(_contextList.begin(), _contextList.end(), context); it != _contextList.end()) {
            _contextList.erase(it);
        } else if (!_contextStack.empty() && _contextStack.back() == context) {
            _contextStack.pop_back();
            // paused is a raw pointer, so it is compared with the top the stack still owns before
            // being used.
            if (paused && !_contextStack.empty() && _contextStack.back().get() == paused) {
                try {
                    if (BaseView* back = ViewOf(paused->ViewType)) back->OnResume(*paused);
                } catch (const std::exception& e) {
                    Engine::Log::Error(std::string("error when push new View: ") + e.what());
                }
            }
        }
    }
    return view;
}

void ContextManager::Pop(const BaseContext* context) {
    if (!_contextStack.empty()) {
        // This copy keeps the context alive for OnExit after pop_back drops the stack's own
        // reference.
        std::shared_ptr<BaseContext> top = _contextStack.back();
        if (context && top->ViewType != context->ViewType) {
            Engine::Log::Info("Want to pop " + (context->ViewType ? context->ViewType->Name : std::string("null")) +
                              ", get got " + top->ViewType->Name);
            return;
        }
        _contextStack.pop_back();
        if (BaseView* view = ViewOf(top->ViewType)) view->OnExit(*top);
    }
    // With A below B, popping B resumes A; with B alone there is nothing left to resume.
    if (!_contextStack.empty()) {
        std::shared_ptr<BaseContext> next = _contextStack.back();
        if (BaseView* view = ViewOf(next->ViewType)) view->OnResume(*next);
    }
}

void ContextManager::RemoveUpperView(const UIType* type) {
    auto it = std::find_if(_contextList.rbegin(), _contextList.rend(),
                           [type](const std::shared_ptr<BaseContext>& c) { return c->ViewType == type; });
    if (it == _contextList.rend()) return;
    std::shared_ptr<BaseContext> context = *it;
    // erase needs a forward iterator, and next(it).base() points at the same element: with three
    // contexts and a match at index 1, next(it) is rbegin + 2 and its base is begin + 1.
    _contextList.erase(std::next(it).base());
    // GetUpperUI also takes the instance off the creator's list, so no RemoveUpperUI call follows.
    if (Engine::GameObject* go = Creator().GetUpperUI(type, -1))
        if (BaseView* view = go->GetComponent<BaseView>()) view->OnExit(*context);
}

void ContextManager::Remove(Engine::GameObject* object, const UIType* type) {
    if (!object) return;
    // No stored context is looked up; the hook gets a temporary one built from the type, valid
    // only during the call.
    if (BaseView* view = object->GetComponent<BaseView>()) view->OnExit(BaseContext(type));
    Creator().RemoveUpperUI(object, type);
}

const BaseContext* ContextManager::PeekOrNull() const {
    return _contextStack.empty() ? nullptr : _contextStack.back().get();
}

void ContextManager::PrintContext() const {
    Engine::Log::Info("normal contexts: " + std::to_string(_contextStack.size()));
}

}  // namespace Korvane::UIFrameWork
