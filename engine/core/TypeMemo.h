#pragma once
/// TypeMemo: an answer about a dynamic type (does it derive from X, which roles it plays), worked out once per
/// type and then read back by the address of its type_info: a pointer compare in a small table in front of a
/// map. dynamic_cast walks the class tree and compares type names on every miss, which made it the largest
/// cost of a frame where every widget looks up its parts.
#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Component.h"

namespace Engine {

template <class V>
class TypeMemo {
public:
    /// compute() answers for type the first time it is asked; its answer must depend on the type alone.
    template <class Compute>
    V Get(const std::type_info& type, Compute&& compute) {
        Slot& slot = slots[(reinterpret_cast<std::uintptr_t>(&type) * 0x9E3779B97F4A7C15ull) >> (64 - SlotBits)];
        if (slot.type == &type) return slot.value;
        auto it = all.find(&type);
        if (it == all.end()) it = all.emplace(&type, compute()).first;
        slot = {&type, it->second};
        return it->second;
    }

private:
    static constexpr int SlotBits = 6;
    struct Slot {
        const std::type_info* type = nullptr;
        V value{};
    };
    std::array<Slot, size_t(1) << SlotBits> slots{};
    std::unordered_map<const std::type_info*, V> all;
};

/// dynamic_cast<T*>(component), from a memo of where T sits inside each dynamic type (a fixed offset for a
/// given complete type), so that a lookup costs no class-tree walk after the first of each type. One memo per
/// thread: components are the main thread's, but nothing stops a helper thread from asking.
template <class T>
T* ComponentAs(Component* component) {
    if (!component) return nullptr;
    constexpr std::ptrdiff_t noMatch = PTRDIFF_MIN;
    thread_local TypeMemo<std::ptrdiff_t> memo;
    const std::ptrdiff_t offset = memo.Get(typeid(*component), [component] {
        T* cast = dynamic_cast<T*>(component);
        return cast ? reinterpret_cast<const volatile char*>(cast) - reinterpret_cast<const volatile char*>(component)
                    : noMatch;
    });
    if (offset == noMatch) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
}

}  // namespace Engine
