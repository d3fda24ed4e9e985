#pragma once
/// The stage channel ("stage"): the music and the stage results. "bgm" always (re)starts the music from its
/// beginning on the music source (the one whose name contains "bgm"), which no other sound may take.
#include <string>

#include "engine/core/TypeName.h"
#include "game/sound/SoundPlayerBase.h"

namespace Korvane {

class StageSoundPlayer final : public SoundPlayerBase {
public:
    StageSoundPlayer() : SoundPlayerBase(ChannelOf(Engine::SimpleTypeName<StageSoundPlayer>())) {}

    static constexpr const char* MusicName = "bgm";

    void Play(const std::string& name) override;

protected:
    void OnContainerSet(SoundContainer& value) override;
};

}  // namespace Korvane
