#pragma once
/// The mixer of a game whose sound device is still opening: the device opens on a thread of its own (without a
/// sound card, ALSA and PulseAudio take 20 to 150 ms to say so, which held the first picture back), while the
/// game starts. Until then every voice plays silently on the frame clock, as on the silent mixer; once the
/// device is open, the voices still playing start on it (the title music a few frames late, from its start)
/// and everything goes to it from then on, under the same voice ids. When the device cannot be opened, the
/// game runs silent with the usual warning.
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/NullAudioMixer.h"

namespace Engine {

class Clock;

class OpeningAudioMixer final : public IAudioMixer {
public:
    /// Opens the device: runs on the opening thread; nothing, with the reason in error, when there is none.
    using Opener = std::function<std::unique_ptr<IAudioMixer>(std::string& error)>;

    /// Starts `open` on a thread at once.
    OpeningAudioMixer(const Clock& frameClock, Opener open);
    /// Waits for the opening if it still runs, so the warning of a missing device is never lost.
    ~OpeningAudioMixer() override;

    VoiceId Play(const AudioClip& clip, bool loop, float gain) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetGain(VoiceId voice, float gain) override;
    void SetMasterGain(float gain) override;
    void StopAll() override;
    void SetPaused(bool paused) override;
    /// Takes the device up once it has opened (or the failure).
    void Update() override;
    /// Silent once the device is known to be missing; not before, so that clips keep their bytes for it.
    bool IsSilent() const override { return failed; }

    /// Waits for the opening thread and takes its outcome up now: SDL must not be shut down while the thread
    /// may still be starting its audio.
    void Finish();
    /// Blocks until the opening thread is done; the next Update takes its outcome up (tests).
    void WaitUntilOpened() const {
        if (pending.valid()) pending.wait();
    }
    /// True while the opening thread runs or its outcome is not taken up yet.
    bool Opening() const { return pending.valid(); }
    /// The open device once taken up; nullptr before, and when there is none.
    IAudioMixer* Device() const { return device.get(); }

private:
    struct Opened {
        std::unique_ptr<IAudioMixer> device;
        std::string error;
    };
    struct Voice {
        std::weak_ptr<const AudioClip> clip;  ///< to start it again on the device; a clip gone by then is not
        bool loop = false;
        float gain = 1;
        VoiceId inner = 0;  ///< the voice on the silent mixer, then on the device
    };
    void TakeUp(Opened opened);
    IAudioMixer& Current() { return device ? *device : static_cast<IAudioMixer&>(silent); }
    const IAudioMixer& Current() const { return device ? *device : static_cast<const IAudioMixer&>(silent); }

    NullAudioMixer silent;
    std::future<Opened> pending;
    std::unique_ptr<IAudioMixer> device;
    std::unordered_map<VoiceId, Voice> voices;
    VoiceId next = 1;
    float master = 1;
    bool paused = false;
    bool failed = false;
};

}  // namespace Engine
