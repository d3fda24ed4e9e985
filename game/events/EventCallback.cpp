#include "game/events/EventCallback.h"

namespace Korvane {

EventCallback::EventCallback(void (*fn)(const EventMessage&)) {
    if (!fn) return;
    function = fn;
    using F = void (*)(const EventMessage&);
    static_assert(sizeof(F) <= sizeof(MethodBytes));
    methodType = std::type_index(typeid(F));
    std::memcpy(method.data(), &fn, sizeof(F));
}

EventCallback EventCallback::FromCallable(Function fn, const Engine::Object* owner) {
    EventCallback cb;
    if (!fn) return cb;
    if (owner) cb.owner = owner->GetHandle();
    cb.function = std::move(fn);
    cb.token = std::make_shared<const int>(0);
    cb.receiver = cb.token.get();
    cb.methodType = std::type_index(typeid(Function));
    return cb;
}

bool EventCallback::operator==(const EventCallback& other) const {
    if (!function || !other.function) return !function && !other.function;
    // The handle too: a component made where a freed one lived is a new receiver, not the old one.
    return receiver == other.receiver && owner == other.owner && methodType == other.methodType &&
           method == other.method;
}

}  // namespace Korvane
