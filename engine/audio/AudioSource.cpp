/*
 * Ties a component to at most one voice in the world's mixer. Play stores the voice number
 * together with the mixer's generation, and the other methods use the number only while that
 * generation is current, since a replaced mixer has taken its voices with it. Starting and volume
 * changes go through the audio system, which applies the bus volume; stopping and querying go to
 * the mixer directly.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

AudioSource::~AudioSource() {
    // Uses Find, not For, so that tearing down a source never creates an audio system.
    if (voice && GetGameObject())
        if (AudioSystem* audio = AudioSystem::Find(GetGameObject()->GetWorld()))
            if (audio->MixerGeneration() == mixerGeneration) audio->Mixer().Stop(voice);
}

void AudioSource::Play() {
    if (!clip) return;
    if (!IsActiveAndEnabled()) {
        Log::Debug("AudioSource on " + Name() + " is disabled: " + clip->Name() + " not played");
        return;
    }
    AudioSystem& audio = AudioSystem::For(GetGameObject()->GetWorld());
    // Must come before voice is overwritten, or the earlier sound would play on with nothing left
    // to stop it.
    Stop();
    // Gives 0 when the bus is disabled or the mixer cannot play the clip; the source then counts
    // as not playing.
    voice = audio.StartVoice(*clip, loop, volume, bus);
    mixerGeneration = audio.MixerGeneration();
}

void AudioSource::Stop() {
    if (!voice) return;
    if (AudioSystem* audio = AudioSystem::Find(GetGameObject()->GetWorld()))
        if (audio->MixerGeneration() == mixerGeneration) audio->Mixer().Stop(voice);
    voice = 0;
}

bool AudioSource::IsPlaying() const {
    if (!voice) return false;
    AudioSystem* audio = AudioSystem::Find(GetGameObject()->GetWorld());
    return audio && audio->MixerGeneration() == mixerGeneration && audio->Mixer().IsPlaying(voice);
}

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    if (!voice) return;
    // Passes the source's own volume, not the final gain: 0.5 on a bus at 0.4 reaches the mixer as
    // 0.2. Without a voice, the value just waits for the next Play.
    if (AudioSystem* audio = AudioSystem::Find(GetGameObject()->GetWorld()))
        if (audio->MixerGeneration() == mixerGeneration) audio->SetVoiceGain(voice, volume);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

// Absent fields keep their current values. A wrong type for "loop", "playOnAwake" or "volume" is
// ignored silently, while a bad "clip" or "bus" warns.
void AudioSource::Deserialize(const Json& fields, TemplateContext& context) {
    Component::Deserialize(fields, context);
    if (auto it = fields.find("clip"); it != fields.end()) {
        // A clip that fails to load leaves a null pointer, which turns Play into a no-op.
        if (it->is_string()) clip = AudioSystem::For(context.GetWorld()).LoadClip(it->get<std::string>());
        else context.Warn(Name() + ": AudioSource clip is not a resource path");
    }
    if (auto it = fields.find("loop"); it != fields.end() && it->is_boolean()) loop = it->get<bool>();
    if (auto it = fields.find("playOnAwake"); it != fields.end() && it->is_boolean()) playOnAwake = it->get<bool>();
    if (auto it = fields.find("volume"); it != fields.end() && it->is_number())
        volume = std::clamp(it->get<float>(), 0.0f, 1.0f);
    if (auto it = fields.find("bus"); it != fields.end()) {
        if (*it == "music") bus = AudioBus::Music;
        else if (*it == "effects") bus = AudioBus::Effects;
        else context.Warn(Name() + ": AudioSource bus is \"music\" or \"effects\"");
    }
}

}  // namespace Engine
