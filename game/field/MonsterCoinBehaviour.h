#pragma once
/// MonsterCoinBehaviour: the coin that rises and fades where a monster dies (one shared by every monster).
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Korvane {

class MonsterCoinBehaviour : public Engine::Component {
public:
    static constexpr const char* FadeState = "fade";
    /// Plays the "fade" state from its start.
    void Fade();

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Animator> animator;
};

}  // namespace Korvane
