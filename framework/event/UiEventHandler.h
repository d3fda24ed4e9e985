#pragma once
/// One UI event handler: a callable taking the event's payload and returning a task the queue never waits for.
/// Handlers are told apart by identity: copies of one handler are equal, and two handlers bound with Bind to the
/// same member function of the same object are equal, so either may be used to unregister the other.
/// A handler bound to an engine object (a component) remembers its handle and is Expired once the object's
/// end-of-frame destruction has run: the queue then skips and drops it.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "framework/event/UiEventArgs.h"

namespace Korvane::UIFrameWork {

class UiEventHandler {
public:
    using Function = std::function<Engine::Task<>(const UiEventArgs&)>;

    /// The empty handler; the queue logs "null handler when call" when it meets one.
    UiEventHandler() = default;
    /// A handler with its own identity. label names it in log lines. With an owner, the handler expires with
    /// that object (a lambda capturing a component's `this`).
    explicit UiEventHandler(Function function, std::string label = {}, const Engine::Object* owner = nullptr);

    /// A handler that calls owner->method(payload), equal to every other Bind of the same pair.
    template <class C>
    static UiEventHandler Bind(C* owner, Engine::Task<> (C::*method)(const UiEventArgs&), std::string label = {}) {
        UiEventHandler h([owner, method](const UiEventArgs& a) { return (owner->*method)(a); }, std::move(label));
        h.SetIdentity(owner, method);
        return h;
    }
    /// The same for a member function that ignores the payload.
    template <class C>
    static UiEventHandler Bind(C* owner, Engine::Task<> (C::*method)(), std::string label = {}) {
        UiEventHandler h([owner, method](const UiEventArgs&) { return (owner->*method)(); }, std::move(label));
        h.SetIdentity(owner, method);
        return h;
    }

    explicit operator bool() const { return target && target->function; }
    /// True once the object it is bound to is gone (its handle no longer resolves). Main thread only.
    bool Expired() const {
        return target && !target->lifetime.IsNull() && !Engine::HandleTable::Resolve(target->lifetime);
    }
    Engine::Task<> operator()(const UiEventArgs& args) const { return target->function(args); }
    bool operator==(const UiEventHandler& other) const;

    /// Readable form for log lines: the label, or "handler#<id>".
    std::string ToString() const;

private:
    struct Target {
        Function function;
        std::string label;
        uint64_t serial = 0;
        const void* owner = nullptr;             // set by Bind
        Engine::Handle lifetime;                 // the engine object whose life bounds the handler; null: unbounded
        const std::type_info* methodType = nullptr;
        std::vector<unsigned char> methodBytes;  // the member pointer's representation
    };
    template <class C, class M>
    void SetIdentity(const C* owner, M method) {
        auto t = std::make_shared<Target>(*target);
        t->owner = owner;
        t->methodType = &typeid(M);
        if constexpr (std::is_base_of_v<Engine::Object, C>)
            if (owner) t->lifetime = static_cast<const Engine::Object*>(owner)->GetHandle();
        t->methodBytes.resize(sizeof(M));
        std::memcpy(t->methodBytes.data(), &method, sizeof(M));
        target = std::move(t);
    }
    std::shared_ptr<const Target> target;
};

}  // namespace Korvane::UIFrameWork
