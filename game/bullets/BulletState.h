#pragma once
/// One battle slot of the bullet roster: the owned bullet it holds, the scene object made for it (in hand or
/// flying) and whether it was fired since the last reload.
#include "engine/core/Ref.h"

namespace Korvane {

class Bullet;
class BulletInfo;

struct BulletState {
    /// The object currently made for this slot: in hand while the slot is loaded, flying once fired. Empty once
    /// that object is gone.
    Engine::Ref<Korvane::Bullet> Bullet;
    /// The owned bullet in this slot; the record lives in the progress store's BulletInKnapsack.
    BulletInfo* Info = nullptr;
    /// Fired since the last reload; a used slot cannot be fired again until reloaded.
    bool Used = false;
};

}  // namespace Korvane
