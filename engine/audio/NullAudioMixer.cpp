/*
 * Keeps a table of voices and works out whether one is playing by comparing its start and length
 * with the clock, so nothing needs a per-frame update.
 */
#include "engine/audio/NullAudioMixer.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Clock.h"

namespace Engine {

VoiceId NullAudioMixer::Play(const AudioClip& clip, bool loop, float gain) {
    // Forget finished voices here, so a long run does not keep every sound it ever played.
    std::erase_if(voices, [this](const auto& v) { return !IsPlaying(v.first); });
    const VoiceId id = next++;
    voices[id] = {clock.UnscaledTime(), clip.Length(), loop, std::clamp(gain, 0.0f, 1.0f)};
    return id;
}

void NullAudioMixer::Stop(VoiceId voice) { voices.erase(voice); }

bool NullAudioMixer::IsPlaying(VoiceId voice) const {
    auto it = voices.find(voice);
    if (it == voices.end()) return false;
    const Voice& v = it->second;
    // A 2 s clip started at 10 s plays up to, but not at, 12 s. A looping clip of zero length
    // counts as ended, so the next Play forgets it.
    return v.loop ? v.length > 0 : clock.UnscaledTime() < v.start + v.length;
}

void NullAudioMixer::SetGain(VoiceId voice, float gain) {
    if (auto it = voices.find(voice); it != voices.end()) it->second.gain = std::clamp(gain, 0.0f, 1.0f);
}

float NullAudioMixer::EffectiveGain(VoiceId voice) const {
    // The IsPlaying check also guarantees the entry exists, so at() below cannot throw.
    if (paused || !IsPlaying(voice)) return 0;
    return voices.at(voice).gain * master;
}

size_t NullAudioMixer::PlayingCount() const {
    return static_cast<size_t>(std::count_if(voices.begin(), voices.end(), [this](const auto& v) { return IsPlaying(v.first); }));
}

}  // namespace Engine
