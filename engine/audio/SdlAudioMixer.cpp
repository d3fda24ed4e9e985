#include "engine/audio/SdlAudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace Engine {

std::unique_ptr<SdlAudioMixer> SdlAudioMixer::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto mixer = std::unique_ptr<SdlAudioMixer>(new SdlAudioMixer());
    mixer->channels.resize(static_cast<size_t>(Mix_AllocateChannels(24)));
    return mixer;
}

SdlAudioMixer::~SdlAudioMixer() {
    // The platform may have shut SDL down first; then the device is gone already and only memory is left.
    if (SDL_WasInit(SDL_INIT_AUDIO)) Mix_HaltChannel(-1);
    for (auto& [id, chunk] : chunks) Mix_FreeChunk(chunk);
    if (SDL_WasInit(SDL_INIT_AUDIO)) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

VoiceId SdlAudioMixer::Play(const AudioClip& clip, bool loop, float gain) {
    Mix_Chunk*& chunk = chunks[clip.Id()];
    if (!chunk) {
        SDL_RWops* rw = SDL_RWFromConstMem(clip.Bytes().data(), static_cast<int>(clip.Bytes().size()));
        chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            chunks.erase(clip.Id());
            Log::Warning("Cannot decode audio clip " + clip.Path() + ": " + Mix_GetError());
            return 0;
        }
    }
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel is busy: make more rather than drop the sound (the game limits its own sources).
        channels.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(channels.size()) * 2)));
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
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
    Mix_Volume(channel, static_cast<int>(gain * MIX_MAX_VOLUME + 0.5f));
}

void SdlAudioMixer::Stop(VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) Mix_HaltChannel(channel);
}

bool SdlAudioMixer::IsPlaying(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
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

void SdlAudioMixer::StopAll() { Mix_HaltChannel(-1); }

}  // namespace Engine
