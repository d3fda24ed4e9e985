#include "engine/audio/SdlAudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

// SDL_mixer is loaded when a sound device is opened, not linked: it brings some twenty codec libraries (tracker,
// MIDI, MP3, FLAC, ...) whose loading and relocation were a third of the time a headless run took to start, and
// a run without sound never uses it. The pointers have the header's own types, so a signature cannot drift.
struct MixerLibrary {
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
};

template <class F>
bool Bind(void* library, const char* name, F& out, std::string& missing) {
    out = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    if (!out) missing = name;
    return out != nullptr;
}

// Loaded once and kept for the process (the device's thread may run code of it until SDL closes audio).
const MixerLibrary* Mixer(std::string& error) {
    static MixerLibrary api;
    static std::string failure;
    static const bool loaded = [] {
        void* library = nullptr;
        for (const char* name : {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"})
            if ((library = SDL_LoadObject(name))) break;
        if (!library) {
            failure = std::string("SDL_mixer cannot be loaded: ") + SDL_GetError();
            return false;
        }
        std::string missing;
        const bool all = Bind(library, "Mix_Init", api.Init, missing) && Bind(library, "Mix_Quit", api.Quit, missing) &&
                         Bind(library, "Mix_OpenAudio", api.OpenAudio, missing) &&
                         Bind(library, "Mix_CloseAudio", api.CloseAudio, missing) &&
                         Bind(library, "Mix_AllocateChannels", api.AllocateChannels, missing) &&
                         Bind(library, "Mix_LoadWAV_RW", api.LoadWAV_RW, missing) &&
                         Bind(library, "Mix_FreeChunk", api.FreeChunk, missing) &&
                         Bind(library, "Mix_PlayChannel", api.PlayChannel, missing) &&
                         Bind(library, "Mix_HaltChannel", api.HaltChannel, missing) &&
                         Bind(library, "Mix_Playing", api.Playing, missing) && Bind(library, "Mix_Volume", api.Volume, missing) &&
                         Bind(library, "Mix_Pause", api.Pause, missing) && Bind(library, "Mix_Resume", api.Resume, missing);
        if (!all) failure = "SDL_mixer lacks " + missing;
        return all;
    }();
    if (!loaded) error = failure;
    return loaded ? &api : nullptr;
}

// Only reached through a mixer that Open made, so the library is there.
const MixerLibrary& Mix() {
    static const MixerLibrary* api = [] {
        std::string unused;
        return Mixer(unused);
    }();
    return *api;
}

}  // namespace

std::unique_ptr<SdlAudioMixer> SdlAudioMixer::Open(std::string& error) {
    const MixerLibrary* mix = Mixer(error);
    if (!mix) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    mix->Init(MIX_INIT_OGG);
    if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = SDL_GetError();
        mix->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto mixer = std::unique_ptr<SdlAudioMixer>(new SdlAudioMixer());
    mixer->channels.resize(static_cast<size_t>(mix->AllocateChannels(24)));
    return mixer;
}

SdlAudioMixer::~SdlAudioMixer() {
    // The platform may have shut SDL down first; then the device is gone already and only memory is left.
    if (SDL_WasInit(SDL_INIT_AUDIO)) Mix().HaltChannel(-1);
    for (auto& [id, chunk] : chunks) Mix().FreeChunk(chunk);
    if (SDL_WasInit(SDL_INIT_AUDIO)) {
        Mix().CloseAudio();
        Mix().Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

VoiceId SdlAudioMixer::Play(const AudioClip& clip, bool loop, float gain) {
    Mix_Chunk*& chunk = chunks[clip.Id()];
    if (!chunk) {
        SDL_RWops* rw = SDL_RWFromConstMem(clip.Bytes().data(), static_cast<int>(clip.Bytes().size()));
        chunk = rw ? Mix().LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            chunks.erase(clip.Id());
            Log::Warning("Cannot decode audio clip " + clip.Path() + ": " + SDL_GetError());
            return 0;
        }
    }
    int channel = Mix().PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel is busy: make more rather than drop the sound (the game limits its own sources).
        channels.resize(static_cast<size_t>(Mix().AllocateChannels(static_cast<int>(channels.size()) * 2)));
        channel = Mix().PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) return 0;
    }
    const VoiceId id = next++;
    Channel& c = channels[static_cast<size_t>(channel)];
    if (c.voice) voiceChannel.erase(c.voice);
    c.voice = id;
    c.gain = std::clamp(gain, 0.0f, 1.0f);
    voiceChannel[id] = channel;
    ApplyVolume(channel);
    return id;
}

int SdlAudioMixer::ChannelOf(VoiceId voice) const {
    auto it = voiceChannel.find(voice);
    if (it == voiceChannel.end()) return -1;
    return channels[static_cast<size_t>(it->second)].voice == voice ? it->second : -1;
}

void SdlAudioMixer::ApplyVolume(int channel) {
    const float gain = channels[static_cast<size_t>(channel)].gain * master;
    Mix().Volume(channel, static_cast<int>(gain * MIX_MAX_VOLUME + 0.5f));
}

void SdlAudioMixer::Stop(VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) Mix().HaltChannel(channel);
}

bool SdlAudioMixer::IsPlaying(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix().Playing(channel) != 0;
}

void SdlAudioMixer::SetGain(VoiceId voice, float gain) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    channels[static_cast<size_t>(channel)].gain = std::clamp(gain, 0.0f, 1.0f);
    ApplyVolume(channel);
}

void SdlAudioMixer::SetMasterGain(float gain) {
    master = std::clamp(gain, 0.0f, 1.0f);
    for (int i = 0; i < static_cast<int>(channels.size()); ++i) ApplyVolume(i);
}

void SdlAudioMixer::StopAll() { Mix().HaltChannel(-1); }

void SdlAudioMixer::SetPaused(bool paused) {
    if (paused) Mix().Pause(-1);
    else Mix().Resume(-1);
}

}  // namespace Engine
