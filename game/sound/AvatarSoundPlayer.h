#pragma once
/// The avatar channel ("avatar"): the player character's aim, attack and run. The aim sound has a source of
/// its own (the one whose name contains "aim"), and firing ("attack") cuts it short.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "game/sound/SoundPlayerBase.h"

namespace Korvane {

class AvatarSoundPlayer final : public SoundPlayerBase {
public:
    AvatarSoundPlayer() : SoundPlayerBase(ChannelOf(Engine::SimpleTypeName<AvatarSoundPlayer>())) {}

    static constexpr const char* AimName = "aim";
    static constexpr const char* AttackName = "attack";

    void Play(const std::string& name) override;
    Engine::AudioSource* AimSource() const { return aimSource.Get(); }

protected:
    void OnContainerSet(SoundContainer& value) override;

private:
    Engine::Ref<Engine::AudioSource> aimSource;
};

}  // namespace Korvane
