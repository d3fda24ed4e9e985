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
    /// Inline, and on a table that needs no first-use guard: every Ref<T> read comes through here.
    static Object* Resolve(Handle handle) {
        // Slot 0 (the null handle) is made with the first entry and never holds an object.
        const std::vector<Slot>& slots = table.lists.slots;
        if (handle.index >= slots.size()) return nullptr;
        const Slot& slot = slots[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }
    static size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    // Set up before any code runs (constant initialisation) and never torn down, so that objects made or
    // freed by other statics' constructors and destructors still find it.
    struct Lists {
        std::vector<Slot> slots;
        std::vector<uint32_t> freeList;
    };
    union Table {
        constexpr Table() : lists() {}
        ~Table() {}
        Lists lists;
    };
    static Table table;
};

constinit inline HandleTable::Table HandleTable::table{};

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
