#pragma once
/// AudioSystem: the sound of one World: its mixer, the clips loaded from assets/Audio, the master volume and
/// mute switch and the music and effects volumes, which are persistent settings ("AudioMasterVolume",
/// "AudioMuted", "AudioMusicVolume", "AudioEffectsVolume"). Until a sound device is asked for, the mixer is
/// the silent one, so headless runs and tests need nothing. While the world is suspended the mixer is paused.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace Engine {

class World;
class AudioClip;

/// What a source plays: its bus's volume applies on top of the source's own.
enum class AudioBus { Effects, Music };

enum class AudioOutput {
    Silent,  ///< the silent mixer (headless runs)
    Device,  ///< the sound device through SDL_mixer; silent with a warning when it cannot be opened
    /// The same device, opened on a thread while the game starts (see OpeningAudioMixer.h); the warning of a
    /// missing device comes at the frame that learns of it.
    DeviceInBackground,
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

    /// Chooses the output. Sounds playing on the previous mixer stop. Returns whether the choice was granted
    /// (DeviceInBackground: true, the outcome comes later).
    bool UseOutput(AudioOutput output);
    /// Waits for a sound device still opening (DeviceInBackground) and takes it up: the platform calls it before
    /// it shuts SDL down.
    void FinishOpening();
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
    /// 0..1, saved in the settings; applies at once to the voices of the bus that play.
    float BusVolume(AudioBus bus) const { return busVolume[Index(bus)]; }
    void SetBusVolume(AudioBus bus, float volume);
    /// Switches a bus off for this run only (--disable-music, --disable-sound): its sources start nothing.
    void DisableBus(AudioBus bus);
    bool BusDisabled(AudioBus bus) const { return busDisabled[Index(bus)]; }
    /// Voices started on each bus since the world began, as the mixer was handed them.
    uint64_t VoicesStarted(AudioBus bus) const { return started[Index(bus)]; }

    /// Starts a clip for a source at its own gain on a bus; 0 when the bus is off for this run or the mixer
    /// cannot play it.
    VoiceId StartVoice(const AudioClip& clip, bool loop, float gain, AudioBus bus);
    /// The source's own gain of a voice started here; the bus volume stays on top.
    void SetVoiceGain(VoiceId voice, float gain);

    static constexpr const char* masterVolumeKey = "AudioMasterVolume";
    static constexpr const char* mutedKey = "AudioMuted";
    static constexpr const char* musicVolumeKey = "AudioMusicVolume";
    static constexpr const char* effectsVolumeKey = "AudioEffectsVolume";

private:
    static size_t Index(AudioBus bus) { return bus == AudioBus::Music ? 1 : 0; }
    static const char* KeyOf(AudioBus bus) { return bus == AudioBus::Music ? musicVolumeKey : effectsVolumeKey; }
    void ApplyMaster();
    void ApplyBus(AudioBus bus);
    World& world;
    std::unique_ptr<IAudioMixer> mixer;
    uint64_t generation = 1;
    std::map<std::string, std::shared_ptr<AudioClip>> clips;
    float masterVolume = 1;
    bool muted = false;
    float busVolume[2] = {1, 1};
    bool busDisabled[2] = {false, false};
    uint64_t started[2] = {0, 0};
    struct Voice {
        AudioBus bus;
        float gain;  ///< the source's own, before the bus volume
    };
    std::map<VoiceId, Voice> voices;  ///< voices started here on the current mixer
};

/// Registers AudioSource with the template registry.
void RegisterAudioComponents();

}  // namespace Engine
