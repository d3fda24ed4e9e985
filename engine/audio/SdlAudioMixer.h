#pragma once
/// The SDL_mixer mixer: each voice is a mixer channel; clips are decoded on first play and kept.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioMixer.h"

struct Mix_Chunk;

namespace Engine {

class SdlAudioMixer final : public IAudioMixer {
public:
    /// Opens the default sound device; nothing (with the reason in error) when there is none.
    static std::unique_ptr<SdlAudioMixer> Open(std::string& error);
    ~SdlAudioMixer() override;

    VoiceId Play(const AudioClip& clip, bool loop, float gain) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetGain(VoiceId voice, float gain) override;
    void SetMasterGain(float gain) override;
    void StopAll() override;
    void SetPaused(bool paused) override;
    bool IsSilent() const override { return false; }

private:
    SdlAudioMixer() = default;
    int ChannelOf(VoiceId voice) const;
    void ApplyVolume(int channel);

    struct Channel {
        VoiceId voice = 0;
        float gain = 1;
    };
    std::vector<Channel> channels;
    std::unordered_map<uint64_t, Mix_Chunk*> chunks;  // by clip id
    std::unordered_map<VoiceId, int> voiceChannel;
    VoiceId next = 1;
    float master = 1;
};

}  // namespace Engine
