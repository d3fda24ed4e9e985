#pragma once
/// The battle channel ("battle"): hit and attack sounds. Configured names may carry a prefix of their own
/// ("slime_hit_normal"), which is dropped so that kinds of monster and bullet share their clips.
#include <string>

#include "engine/core/TypeName.h"
#include "game/sound/SoundPlayerBase.h"

namespace Korvane {

class BattleSoundPlayer final : public SoundPlayerBase {
public:
    BattleSoundPlayer() : SoundPlayerBase(ChannelOf(Engine::SimpleTypeName<BattleSoundPlayer>())) {}

    void Play(const std::string& name) override;

    /// Split on "_": no "_" or two parts keep the name; three or more become the second and third parts
    /// joined by "_" ("a_b_c_d" -> "b_c").
    static std::string NormalizeName(const std::string& name);
};

}  // namespace Korvane
