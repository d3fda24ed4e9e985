#pragma once
/// Ref<T>: the only way to hold an object or component across frames. It reads empty once the target's
/// end-of-frame destruction has run; until then a doomed target still answers.
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace Engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* target) {        // NOLINT: a raw pointer converts, as handles are built from live objects
        if (target) handle = static_cast<const Object*>(target)->GetHandle();
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

    /// The target, or nullptr once it has been destroyed.
    T* Get() const {
        Object* object = HandleTable::Resolve(handle);
        return object ? static_cast<T*>(object) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { handle = {}; }
    Handle GetHandle() const { return handle; }

    /// By target: two Refs to live targets are equal when they name the same one, and a Ref whose target was
    /// destroyed equals an empty Ref (and every other such Ref), as it reads nullptr.
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    Handle handle;
};

}  // namespace Engine
