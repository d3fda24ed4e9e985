#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AlsaMessages.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioMixer.h"
#include "engine/audio/OpeningAudioMixer.h"
#include "engine/audio/SdlAudioMixer.h"
#include "engine/content/AssetFileSystem.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"

namespace Engine {

namespace {

// One audio system per World; the frame loop's (empty) system owns it so that it goes with the World.
std::vector<std::pair<uint64_t, std::weak_ptr<AudioSystem>>>& Registry() {
    static std::vector<std::pair<uint64_t, std::weak_ptr<AudioSystem>>> registry;
    return registry;
}

const std::vector<std::string> clipExtensions{".wav", ".ogg"};
/// Enough for the RIFF header, a format chunk and the odd metadata chunk before the samples.
constexpr size_t silentHeaderBytes = 4096;

}  // namespace

AudioSystem& AudioSystem::For(World& world) {
    if (AudioSystem* found = Find(world)) return *found;
    auto& registry = Registry();
    std::erase_if(registry, [](auto& entry) { return entry.second.expired(); });
    auto audio = std::make_shared<AudioSystem>(world);
    registry.emplace_back(world.Serial(), audio);
    world.AddSystem(FramePhase::Render, [audio] { audio->mixer->Update(); });
    return *audio;
}

AudioSystem* AudioSystem::Find(const World& world) {
    for (auto& [serial, weak] : Registry())
        if (serial == world.Serial())
            if (auto audio = weak.lock()) return audio.get();
    return nullptr;
}

AudioSystem::AudioSystem(World& w) : world(w), mixer(std::make_unique<NullAudioMixer>(w.GetClock())) {
    masterVolume = std::clamp(world.Settings().GetFloat(masterVolumeKey, 1.0f), 0.0f, 1.0f);
    muted = world.Settings().GetInt(mutedKey, 0) != 0;
    for (AudioBus bus : {AudioBus::Effects, AudioBus::Music})
        busVolume[Index(bus)] = std::clamp(world.Settings().GetFloat(KeyOf(bus), 1.0f), 0.0f, 1.0f);
    ApplyMaster();
    // The world goes before this system does (it owns it), so the hook never outlives what it calls.
    world.AddSuspendHook([this](bool suspended) { mixer->SetPaused(suspended); });
}

AudioSystem::~AudioSystem() {
    mixer->StopAll();
    // Decoded sound belongs to the mixer: it goes before the clips it was made from.
    mixer.reset();
}

bool AudioSystem::UseOutput(AudioOutput output) {
    if (output == AudioOutput::Silent) {
        if (!mixer->IsSilent()) UseMixer(std::make_unique<NullAudioMixer>(world.GetClock()));
        return true;
    }
    if (!mixer->IsSilent()) return true;
    std::string error;
    AlsaMessages::RouteToLog();  // else a machine without a sound card gets a screen of ALSA's lines first
    if (output == AudioOutput::DeviceInBackground) {
        UseMixer(std::make_unique<OpeningAudioMixer>(
            world.GetClock(), [](std::string& reason) -> std::unique_ptr<IAudioMixer> { return SdlAudioMixer::Open(reason); }));
        return true;
    }
    auto device = SdlAudioMixer::Open(error);
    if (!device) {
        Log::Warning("No sound device (" + error + "): the game runs silent");
        return false;
    }
    UseMixer(std::move(device));
    return true;
}

void AudioSystem::FinishOpening() {
    if (auto* opening = dynamic_cast<OpeningAudioMixer*>(mixer.get())) opening->Finish();
}

void AudioSystem::UseMixer(std::unique_ptr<IAudioMixer> replacement) {
    if (!replacement) return;
    mixer->StopAll();
    mixer = std::move(replacement);
    ++generation;
    voices.clear();
    ApplyMaster();
    if (world.IsSuspended()) mixer->SetPaused(true);
}

std::shared_ptr<AudioClip> AudioSystem::LoadClip(const std::string& path) {
    if (auto it = clips.find(path); it != clips.end()) return it->second;
    const std::string file = world.GetResources().FindFile(path, clipExtensions);
    if (file.empty()) {
        Log::Warning("Audio clip " + path + " not found (.wav or .ogg)");
        return nullptr;
    }
    // The silent mixer never decodes: a WAV header and the file's size give it the length, without reading
    // (and paging in) every sample of every clip at start.
    if (mixer->IsSilent()) {
        uint64_t total = 0;
        if (auto start = world.Assets().ReadStart(file, silentHeaderBytes, total))
            if (auto clip = AudioClip::FromStart(path, *start, total)) {
                clip->DropBytes([assets = world.Assets(), file] { return assets.ReadBytes(file); });
                clips[path] = clip;
                return clip;
            }
    }
    auto bytes = world.Assets().ReadBytes(file);
    std::string error = "unreadable";
    std::shared_ptr<AudioClip> clip = bytes ? AudioClip::FromBytes(path, std::move(*bytes), error) : nullptr;
    if (!clip) {
        Log::Warning("Audio clip " + file + ": " + error);
        return nullptr;
    }
    // The silent mixer never decodes: keep only the header's facts until a sound device asks for the bytes.
    if (mixer->IsSilent())
        clip->DropBytes([assets = world.Assets(), file] { return assets.ReadBytes(file); });
    clips[path] = clip;
    return clip;
}

std::vector<std::shared_ptr<AudioClip>> AudioSystem::LoadFolder(const std::string& folder) {
    std::vector<std::shared_ptr<AudioClip>> out;
    std::vector<std::string> paths = world.GetResources().ListFolder(folder, clipExtensions);
    // A clip present as both .wav and .ogg is listed once.
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    for (const std::string& path : paths)
        if (auto clip = LoadClip(path)) out.push_back(std::move(clip));
    return out;
}

void AudioSystem::SetMasterVolume(float volume) {
    masterVolume = std::clamp(volume, 0.0f, 1.0f);
    world.Settings().SetFloat(masterVolumeKey, masterVolume);
    ApplyMaster();
}

void AudioSystem::SetMuted(bool value) {
    muted = value;
    world.Settings().SetInt(mutedKey, muted ? 1 : 0);
    ApplyMaster();
}

void AudioSystem::ApplyMaster() { mixer->SetMasterGain(muted ? 0.0f : masterVolume); }

void AudioSystem::SetBusVolume(AudioBus bus, float volume) {
    busVolume[Index(bus)] = std::clamp(volume, 0.0f, 1.0f);
    world.Settings().SetFloat(KeyOf(bus), busVolume[Index(bus)]);
    ApplyBus(bus);
}

void AudioSystem::DisableBus(AudioBus bus) {
    busDisabled[Index(bus)] = true;
    for (auto it = voices.begin(); it != voices.end();) {
        if (it->second.bus == bus) {
            mixer->Stop(it->first);
            it = voices.erase(it);
        } else {
            ++it;
        }
    }
}

VoiceId AudioSystem::StartVoice(const AudioClip& clip, bool loop, float gain, AudioBus bus) {
    if (busDisabled[Index(bus)]) return 0;
    // Forget ended voices here, so a long run does not keep every sound it ever played.
    std::erase_if(voices, [this](const auto& v) { return !mixer->IsPlaying(v.first); });
    gain = std::clamp(gain, 0.0f, 1.0f);
    const VoiceId voice = mixer->Play(clip, loop, gain * busVolume[Index(bus)]);
    if (!voice) return 0;
    ++started[Index(bus)];
    voices[voice] = {bus, gain};
    return voice;
}

void AudioSystem::SetVoiceGain(VoiceId voice, float gain) {
    gain = std::clamp(gain, 0.0f, 1.0f);
    auto it = voices.find(voice);
    if (it == voices.end()) {
        mixer->SetGain(voice, gain);
        return;
    }
    it->second.gain = gain;
    mixer->SetGain(voice, gain * busVolume[Index(it->second.bus)]);
}

void AudioSystem::ApplyBus(AudioBus bus) {
    for (auto& [voice, v] : voices)
        if (v.bus == bus) mixer->SetGain(voice, v.gain * busVolume[Index(bus)]);
}

void RegisterAudioComponents() { ComponentRegistry::Register<AudioSource>("AudioSource"); }

}  // namespace Engine
