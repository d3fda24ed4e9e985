#pragma once
/// Base of everything that lives in the scene (game objects and components), and the handle table behind Ref<T>.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

/// A slot index plus a generation. Index 0 is the null handle. A handle resolves to its object until the
/// object's end-of-frame destruction has run; after that the slot's generation moves on and the handle reads empty.
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool operator==(const Handle&) const = default;
    constexpr bool IsNull() const { return index == 0; }
};

class Object;

/// Process-wide table of live objects. Main thread only.
class HandleTable {
public:
    static Handle Register(Object* object);
    static void Release(Handle handle);
    static Object* Resolve(Handle handle);
    static size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeList();
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    Handle GetHandle() const { return handle; }
    /// True from the Destroy call on; the object still answers until the end of the frame.
    bool IsDoomed() const { return doomed; }

protected:
    Object();

private:
    friend class World;
    friend class GameObject;
    Handle handle;
    bool doomed = false;
};

}  // namespace Engine
