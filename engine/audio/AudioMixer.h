#pragma once
/// The mixer behind every AudioSource: the SDL_mixer one with a sound device, or the silent one (headless runs,
/// or when no device opens) that still knows when each sound would end.
#include <cstdint>

namespace Engine {

class AudioClip;

/// One playing sound. 0 is no sound.
using VoiceId = uint64_t;

class IAudioMixer {
public:
    virtual ~IAudioMixer() = default;
    /// Starts a clip at gain 0..1 (the master volume comes on top). 0 when it cannot play.
    virtual VoiceId Play(const AudioClip& clip, bool loop, float gain) = 0;
    virtual void Stop(VoiceId voice) = 0;
    /// False once the voice has ended, was stopped, or was never started.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    /// The master volume, 0 when muted; applies to playing and later voices.
    virtual void SetMasterGain(float gain) = 0;
    virtual void StopAll() = 0;
    /// Holds every voice where it is (the window lost focus) and lets them go on; voices keep their place.
    virtual void SetPaused(bool paused) { (void)paused; }
    /// Called once a frame on the main thread (a mixer still opening its device takes it up here).
    virtual void Update() {}
    /// True for the mixer that makes no sound.
    virtual bool IsSilent() const = 0;
};

}  // namespace Engine
