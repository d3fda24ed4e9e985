#pragma once
/// ListenerSet: the battle-bus listeners of one component, owned by it. Hold one as a member; every listener
/// it added is removed when the set goes (with its component), or earlier by Clear. No flags, no mirrored
/// remove list: the set remembers what it added and removes exactly that. Safe when the bus is already gone
/// (at shutdown): the set then has nothing left to remove.
///
///   class MonsterManager : public Engine::SingletonComponent<MonsterManager> {
///       ListenerSet listeners;
///       void Start() override {
///           listeners.Listen<MapMoveEndEvent>(this, &MonsterManager::OnMapMoveEnd);
///           listeners.Listen<StageGainEvent>(this, [this](const StageGainEvent& e) { ... });
///       }
///   };
///
/// The bus itself never calls a receiver whose object is gone (see EventCallback::Expired), so even a
/// listener added without a set cannot dangle; the set is what keeps the bus's lists from filling with them.
/// Main thread only, like the bus's normal listeners.
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/events/EventCallback.h"
#include "game/events/EventManager.h"

namespace Korvane {

class ListenerSet {
public:
    ListenerSet() = default;
    ~ListenerSet() { Clear(); }
    ListenerSet(const ListenerSet&) = delete;
    ListenerSet& operator=(const ListenerSet&) = delete;

    /// Listens to messages of exactly class T with owner->handler. False when the bus refused it (the same
    /// listener is already registered, or not on the main thread) or there is no bus.
    template <class T, class R>
    bool Listen(R* owner, void (R::*handler)(const EventMessage&)) {
        return Add<T>(EventCallback(owner, handler));
    }

    /// Listens to messages of exactly class T with a callable taking the message as a `const T&`. The owner
    /// (the component whose `this` the callable captures) bounds its life: once the owner is gone it is never
    /// called.
    template <class T, class F, class = std::enable_if_t<std::is_invocable_v<F&, const T&>>>
    bool Listen(const Engine::Object* owner, F handler) {
        EventCallback callback = EventCallback::FromCallable(
            [handler = std::move(handler)](const EventMessage& message) mutable {
                if (const T* typed = message.As<T>()) handler(*typed);
            },
            owner);
        return Add<T>(std::move(callback));
    }

    /// Removes every listener of the set now (a component that stops listening before it goes).
    void Clear();
    /// Listeners the set holds on the live bus.
    size_t Count() const;
    bool Empty() const { return Count() == 0; }

private:
    using RemoveFn = void (*)(EventManager&, const EventCallback&);
    template <class T>
    static void Remover(EventManager& bus, const EventCallback& callback) {
        bus.RemoveEventListener<T>(callback);
    }
    template <class T>
    bool Add(EventCallback callback) {
        EventManager* current = Attach();
        if (!current || !current->AddEventListener<T>(callback)) return false;
        entries.push_back({std::move(callback), &Remover<T>});
        return true;
    }
    /// The current bus, after forgetting the entries of an earlier one.
    EventManager* Attach();

    struct Entry {
        EventCallback Callback;
        RemoveFn Remove = nullptr;
    };
    // The bus the entries live on; read through its handle, so a bus destroyed first is simply absent.
    Engine::Ref<EventManager> bus;
    std::vector<Entry> entries;
};

}  // namespace Korvane
