/*
 * With the bindings gone too, the accessors find only centres in loaded scenes.
 */
#include "game/interface/ComponentProvider.h"

namespace Korvane {

void ComponentProvider::Reset() {
    Slot<IPlayerCenter>() = {};
    Slot<IMonsterCenter>() = {};
    Slot<IBulletCenter>() = {};
    Slot<ISoundCenter>() = {};
}

}  // namespace Korvane
