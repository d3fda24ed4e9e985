#pragma once
/// A normal bus listener: a callback taking the message, with an identity so that a listener can be removed by
/// building the same callback again (same receiver, same member function) rather than keeping the original.
/// A callback bound to an engine object (a component) remembers the object's handle: once the object's
/// end-of-frame destruction has run the callback is Expired, and the bus skips and drops it.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Object.h"
#include "game/events/EventMessage.h"

namespace Korvane {

class EventCallback {
public:
    using Function = std::function<void(const EventMessage&)>;

    /// The null callback: registering it is refused, and a null entry is skipped at delivery.
    EventCallback() = default;
    EventCallback(std::nullptr_t) {}  // NOLINT: reads like a null delegate

    /// receiver->method(message). Equal to every other callback built from the same receiver and method.
    template <class R>
    EventCallback(R* target, void (R::*handler)(const EventMessage&))
        : EventCallback(target ? Make(target, handler) : EventCallback()) {}
    template <class R>
    EventCallback(const R* target, void (R::*handler)(const EventMessage&) const)
        : EventCallback(target ? Make(target, handler) : EventCallback()) {}

    /// A free function; equal to every callback of the same function.
    EventCallback(void (*function)(const EventMessage&));  // NOLINT

    /// Any other callable. It has no receiver to compare, so only copies of this callback compare equal to it.
    /// With an owner, the callback expires with that object (a lambda capturing a component's `this`).
    static EventCallback FromCallable(Function function, const Engine::Object* owner = nullptr);

    void operator()(const EventMessage& message) const { function(message); }
    explicit operator bool() const { return static_cast<bool>(function); }
    bool operator==(const EventCallback& other) const;

    /// True once the object it is bound to is gone (its handle no longer resolves). Main thread only.
    bool Expired() const { return !owner.IsNull() && !Engine::HandleTable::Resolve(owner); }

private:
    // Pointers to members of any class fit here (two words on the Itanium ABI); the static_assert keeps it honest.
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;

    template <class R, class M>
    static EventCallback Make(R* target, M handler) {
        static_assert(sizeof(M) <= sizeof(MethodBytes), "pointer to member does not fit the identity key");
        EventCallback cb;
        cb.function = [target, handler](const EventMessage& message) { (target->*handler)(message); };
        cb.receiver = static_cast<const void*>(target);
        cb.methodType = std::type_index(typeid(M));
        std::memcpy(cb.method.data(), &handler, sizeof(M));
        if constexpr (std::is_base_of_v<Engine::Object, R>)
            cb.owner = static_cast<const Engine::Object*>(target)->GetHandle();
        return cb;
    }

    Function function;
    const void* receiver = nullptr;     // the receiver object, or the free function, or the callable's token
    std::type_index methodType = std::type_index(typeid(void));
    MethodBytes method{};
    std::shared_ptr<const int> token;   // identity of a callable callback, shared by its copies
    Engine::Handle owner;                // the engine object whose life bounds the callback; null: unbounded
};

}  // namespace Korvane
