#pragma once
/// AudioSystem: the sound of one World: its mixer, the clips loaded from assets/Audio, and the master volume
/// and mute switch, which are persistent settings ("AudioMasterVolume", "AudioMuted"). Until a sound device is
/// asked for, the mixer is the silent one, so headless runs and tests need nothing.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace Engine {

class World;
class AudioClip;

enum class AudioOutput {
    Silent,  ///< the silent mixer (headless runs)
    Device,  ///< the sound device through SDL_mixer; silent with a warning when it cannot be opened
};

class AudioSystem {
public:
    /// The audio of a world, made on first use; it goes with the world.
    static AudioSystem& For(World& world);
    static AudioSystem* Find(const World& world);

    explicit AudioSystem(World& world);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// Chooses the output. Sounds playing on the previous mixer stop. Returns whether the choice was granted.
    bool UseOutput(AudioOutput output);
    /// Puts a mixer of one's own in place (tests).
    void UseMixer(std::unique_ptr<IAudioMixer> mixer);
    IAudioMixer& Mixer() { return *mixer; }
    /// Changes every time the mixer is replaced, so that voices of an old mixer are known to be gone.
    uint64_t MixerGeneration() const { return generation; }

    /// A clip by resource path without extension ("Audio/stage_bgm"), .wav before .ogg; cached. Nothing, with a
    /// warning naming the file, when it is missing or unreadable.
    std::shared_ptr<AudioClip> LoadClip(const std::string& path);
    /// Every clip directly in a folder ("Audio"), sorted by name; unreadable files are skipped with a warning.
    std::vector<std::shared_ptr<AudioClip>> LoadFolder(const std::string& folder);

    /// 0..1, saved in the settings.
    float MasterVolume() const { return masterVolume; }
    void SetMasterVolume(float volume);
    bool Muted() const { return muted; }
    void SetMuted(bool value);

    static constexpr const char* masterVolumeKey = "AudioMasterVolume";
    static constexpr const char* mutedKey = "AudioMuted";

private:
    void ApplyMaster();
    World& world;
    std::unique_ptr<IAudioMixer> mixer;
    uint64_t generation = 1;
    std::map<std::string, std::shared_ptr<AudioClip>> clips;
    float masterVolume = 1;
    bool muted = false;
};

/// Registers AudioSource with the template registry.
void RegisterAudioComponents();

}  // namespace Engine
