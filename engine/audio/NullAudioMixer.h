#pragma once
/// The silent mixer: plays nothing, but a voice counts as playing until its clip's length has passed on the
/// frame clock (unscaled, as sound does not slow down with the game), or until stopped; looping voices play on.
#include <cstddef>
#include <unordered_map>

#include "engine/audio/AudioMixer.h"

namespace Engine {

class Clock;

class NullAudioMixer final : public IAudioMixer {
public:
    explicit NullAudioMixer(const Clock& frameClock) : clock(frameClock) {}

    VoiceId Play(const AudioClip& clip, bool loop, float gain) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetGain(VoiceId voice, float gain) override;
    void SetMasterGain(float gain) override { master = gain; }
    void StopAll() override { voices.clear(); }
    void SetPaused(bool value) override { paused = value; }
    bool IsSilent() const override { return true; }

    bool Paused() const { return paused; }

    /// What the voice would be heard at (its gain × the master gain); 0 for a voice that is not playing or while
    /// the mixer is paused.
    float EffectiveGain(VoiceId voice) const;
    size_t PlayingCount() const;

private:
    struct Voice {
        double start, length;
        bool loop;
        float gain;
    };
    const Clock& clock;
    std::unordered_map<VoiceId, Voice> voices;
    VoiceId next = 1;
    float master = 1;
    bool paused = false;
};

}  // namespace Engine
