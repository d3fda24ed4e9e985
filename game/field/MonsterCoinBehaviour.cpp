/*
 * Restarts the coin's fade animation on each call, through the animator looked up at Awake.
 */
#include "game/field/MonsterCoinBehaviour.h"

#include "engine/core/GameObject.h"

namespace Korvane {

void MonsterCoinBehaviour::Awake() { animator = GetComponent<Engine::Animator>(); }

void MonsterCoinBehaviour::Fade() {
    if (Engine::Animator* a = animator.Get()) a->Play(FadeState, 0, 0);
}

}  // namespace Korvane
