#pragma once
/// AudioSource: plays one clip at a time through the world's mixer, with its own volume and loop switch.
/// A source stops when it is disabled or destroyed. IsPlaying turns false by itself when the clip has ended.
#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

namespace Engine {

class AudioClip;

class AudioSource : public Component {
public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& GetClip() const { return clip; }
    /// Takes effect at the next Play; a sound already playing goes on.
    void SetClip(std::shared_ptr<AudioClip> value) { clip = std::move(value); }
    /// Starts the clip from its beginning (restarting it if it plays). Nothing without a clip, or while the
    /// source is disabled or its object inactive.
    void Play();
    void Stop();
    bool IsPlaying() const;

    bool GetLoop() const { return loop; }
    void SetLoop(bool value) { loop = value; }
    /// 0..1; values outside are clamped. Applies to the sound playing now too.
    float GetVolume() const { return volume; }
    void SetVolume(float value);
    /// The bus whose volume applies on top of the source's (effects unless set); takes effect at the next Play.
    AudioBus GetBus() const { return bus; }
    void SetBus(AudioBus value) { bus = value; }
    bool GetPlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool value) { playOnAwake = value; }

    /// Fields: "clip" (resource path, "Audio/stage_bgm"), "loop", "volume", "playOnAwake", "bus" ("effects",
    /// "music").
    void Deserialize(const Json& fields, TemplateContext& context) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1;
    AudioBus bus = AudioBus::Effects;
    VoiceId voice = 0;
    uint64_t mixerGeneration = 0;
};

}  // namespace Engine
