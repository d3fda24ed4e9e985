/*
 * Builds handlers around a shared target, compares them and names them for logs. Copies of a
 * handler point at one target. Bind in the header replaces it with a copy that also records owner
 * and method, which equality then compares.
 */
#include "framework/event/UiEventHandler.h"

#include <atomic>

namespace Korvane::UIFrameWork {

namespace {
std::atomic<uint64_t> nextSerial{1};
}

UiEventHandler::UiEventHandler(Function function, std::string label, const Engine::Object* owner) {
    auto t = std::make_shared<Target>();
    t->function = std::move(function);
    t->label = std::move(label);
    t->serial = nextSerial++;
    if (owner) t->lifetime = owner->GetHandle();
    target = std::move(t);
}

bool UiEventHandler::operator==(const UiEventHandler& other) const {
    // Two empty handlers share a null target, so they are equal too.
    if (target == other.target) return true;
    if (!target || !other.target) return false;
    // Without a bound owner only a shared target counts: two handlers made from the same lambda
    // differ.
    if (!target->owner || target->owner != other.target->owner) return false;
    // A component made where a freed one lived is another owner.
    if (target->lifetime != other.target->lifetime) return false;
    return *target->methodType == *other.target->methodType && target->methodBytes == other.target->methodBytes;
}

std::string UiEventHandler::ToString() const {
    if (!target) return "null";
    if (!target->label.empty()) return target->label;
    return "handler#" + std::to_string(target->serial);
}

}  // namespace Korvane::UIFrameWork
