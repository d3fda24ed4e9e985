#pragma once
/// DamageDisplayManager: the pool of floating damage numbers. A finished number is deactivated and kept for
/// the next hit, so a burst of hits makes objects only until the pool holds enough; the pool only grows.
/// Numbers live under the object "Damages" of the upper canvas.
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "engine/core/Singletons.h"

namespace Korvane {

class DamageBehaviour;

class DamageDisplayManager : public Engine::SingletonComponent<DamageDisplayManager> {
public:
    static constexpr const char* DamageTemplate = "Prefab/UI/Damage";
    static constexpr const char* HolderName = "Damages";

    /// A number ready for SetValue: active, initialised, returning to this pool when it hides. nullptr only
    /// when the template is missing.
    DamageBehaviour* Get();
    /// Deactivates the number and keeps it for reuse.
    void Recycle(DamageBehaviour* d);

    /// Idle numbers waiting in the pool.
    size_t IdleCount() const { return damageStack.size(); }
    /// The "Damages" object under the upper canvas (made when missing; the canvas's own object without one).
    Engine::Transform* Holder();

protected:
    void OnSingletonAwake() override;

private:
    Engine::Json damageTemplate;
    std::vector<Engine::Ref<DamageBehaviour>> damageStack;
    Engine::Ref<Engine::Transform> holder;
    bool warnedNoCanvas = false;
};

}  // namespace Korvane
