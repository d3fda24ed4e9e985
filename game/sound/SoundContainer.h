#pragma once
/// SoundContainer: the audio sources of one sound channel, on one child object of the sound centre ("ui",
/// "battle", "stage", "avatar"). It hands out free sources for general playback and keeps some reserved by
/// name (the music source, the aim source) so that short sounds never take them.
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Korvane {

class SoundContainer : public Engine::Component {
public:
    /// The first source, in hierarchy order, that is not playing, not reserved and able to play; nullptr when
    /// every source is busy.
    Engine::AudioSource* Get();
    /// The first source whose object name contains pattern (busy or reserved ones included); nullptr if none.
    Engine::AudioSource* Get(std::string_view pattern);
    /// Reserves every source whose object name contains pattern: Get() never hands them out.
    void MarkSpecial(std::string_view pattern);
    bool IsSpecial(const Engine::AudioSource* source) const;

    /// Every audio source on this object and its descendants, inactive ones too, found once.
    const std::vector<Engine::Ref<Engine::AudioSource>>& Sources();

protected:
    void Awake() override;

private:
    void Gather();

    std::vector<Engine::Ref<Engine::AudioSource>> sources;
    std::vector<Engine::Ref<Engine::AudioSource>> specialSources;
    // A container built inside a larger tree may be asked for sources before its own creation hook has run.
    bool gathered = false;
};

}  // namespace Korvane
