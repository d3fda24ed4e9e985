#pragma once
/// The user-interface channel ("ui"): button clicks, closing, level-up, collect, warnings. Plain playback.
#include "engine/core/TypeName.h"
#include "game/sound/SoundPlayerBase.h"

namespace Korvane {

class UISoundPlayer final : public SoundPlayerBase {
public:
    UISoundPlayer() : SoundPlayerBase(ChannelOf(Engine::SimpleTypeName<UISoundPlayer>())) {}
};

}  // namespace Korvane
