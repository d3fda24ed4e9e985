/*
 * Skips the store while held and ignores SaveCurTime's answer otherwise.
 */
#include "game/services/OnlineTimeKeeper.h"

#include "game/services/OfflineCheck.h"

namespace Korvane::Services {

void OnlineTimeKeeper::Renew() {
    if (!held) OfflineCheck::SaveCurTime();
}

}  // namespace Korvane::Services
