#pragma once
/// Static locator of the four battle services. Each accessor answers the cached centre while its component
/// lives; otherwise it looks for a component implementing the interface in the loaded scenes (a manager placed
/// in the scene, or a stand-in in tests) and then asks the concrete manager bound to the interface, whose
/// singleton accessor finds or creates it. Main thread only.
///
///   ComponentProvider::BindManager<IBulletCenter, BulletManager>();   // once, by the module bringing it
///   ComponentProvider::BulletCenter()->ReloadBulletAutomatically();
#include <functional>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/interface/IBulletCenter.h"
#include "game/interface/IMonsterCenter.h"
#include "game/interface/IPlayerCenter.h"
#include "game/interface/ISoundCenter.h"

namespace Korvane {

namespace detail {
/// One interface's slot: the cached centre and the manager bound to the interface.
template <class Interface>
struct CenterEntry {
    Engine::Ref<Engine::Component> component;  // reads empty once the centre's component is destroyed
    Interface* center = nullptr;
    std::function<Interface*()> manager;
};
}  // namespace detail

class ComponentProvider {
public:
    /// nullptr when no component implements the interface and no manager is bound to it.
    static IPlayerCenter* PlayerCenter() { return Resolve(Slot<IPlayerCenter>()); }
    static IMonsterCenter* MonsterCenter() { return Resolve(Slot<IMonsterCenter>()); }
    static IBulletCenter* BulletCenter() { return Resolve(Slot<IBulletCenter>()); }
    static ISoundCenter* SoundCenter() { return Resolve(Slot<ISoundCenter>()); }

    /// Names the concrete manager behind an interface. Manager is a SingletonComponent implementing Interface.
    template <class Interface, class Manager>
    static void BindManager() {
        Slot<Interface>().manager = []() -> Interface* { return Manager::Instance(); };
        Slot<Interface>().component.Reset();
    }
    /// Forgets the cached centres and the bindings (tests).
    static void Reset();

private:
    template <class Interface>
    static detail::CenterEntry<Interface>& Slot() {
        static_assert(std::is_same_v<Interface, IPlayerCenter> || std::is_same_v<Interface, IMonsterCenter> ||
                          std::is_same_v<Interface, IBulletCenter> || std::is_same_v<Interface, ISoundCenter>,
                      "ComponentProvider serves the four battle centres only");
        static detail::CenterEntry<Interface> entry;
        return entry;
    }

    template <class Interface>
    static Interface* Resolve(detail::CenterEntry<Interface>& entry) {
        if (entry.component) return entry.center;
        Interface* found = nullptr;
        if (Engine::World::HasCurrent()) found = Engine::World::Current().FindObjectOfType<Interface>(true);
        if (!found && entry.manager) found = entry.manager();
        auto* component = dynamic_cast<Engine::Component*>(found);
        entry.component = component;
        entry.center = component ? found : nullptr;
        return entry.center;
    }
};

}  // namespace Korvane
