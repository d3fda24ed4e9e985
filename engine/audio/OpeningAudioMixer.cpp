/*
 * Passes each call to the current mixer, silent or device, translating its own voice ids into that
 * mixer's inner ids. The opening thread hands its result back only through the future; TakeUp,
 * reached from Update or Finish, makes the switch on the caller's thread. Gains, master gain and
 * pause state are also kept here, so that TakeUp can carry them over to the device.
 */
#include "engine/audio/OpeningAudioMixer.h"

#include <algorithm>
#include <chrono>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace Engine {

OpeningAudioMixer::OpeningAudioMixer(const Clock& frameClock, Opener open) : silent(frameClock) {
    pending = std::async(std::launch::async, [open = std::move(open)] {
        Opened opened;
        opened.device = open(opened.error);
        return opened;
    });
}

OpeningAudioMixer::~OpeningAudioMixer() { Finish(); }

void OpeningAudioMixer::Finish() {
    // get() leaves the future invalid, so the outcome is taken up once and a later Finish or
    // Update does nothing.
    if (pending.valid()) TakeUp(pending.get());
}

void OpeningAudioMixer::Update() {
    // The zero wait only polls, so a frame is not held up by the opening.
    if (pending.valid() && pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready) TakeUp(pending.get());
}

void OpeningAudioMixer::TakeUp(Opened opened) {
    if (!opened.device) {
        failed = true;
        Log::Warning("No sound device (" + opened.error + "): the game runs silent");
        return;
    }
    device = std::move(opened.device);
    // Set before the voices start below, so that they begin at the right master gain.
    device->SetMasterGain(master);
    if (paused) device->SetPaused(true);
    // What still plays silently starts over on the device; what has ended there stays ended.
    for (auto it = voices.begin(); it != voices.end();) {
        Voice& v = it->second;
        const std::shared_ptr<const AudioClip> clip = v.clip.lock();
        // Asked before inner is overwritten, as until then it is an id of the silent mixer.
        const bool playing = silent.IsPlaying(v.inner);
        v.inner = playing && clip ? device->Play(*clip, v.loop, v.gain) : 0;
        if (v.inner) ++it;
        else it = voices.erase(it);
    }
    silent.StopAll();
}

VoiceId OpeningAudioMixer::Play(const AudioClip& clip, bool loop, float gain) {
    // Forget ended voices here, so a long run does not keep every sound it ever played.
    std::erase_if(voices, [this](const auto& v) { return !Current().IsPlaying(v.second.inner); });
    gain = std::clamp(gain, 0.0f, 1.0f);
    const VoiceId inner = Current().Play(clip, loop, gain);
    if (!inner) return 0;
    const VoiceId id = next++;
    // The weak pointer does not keep the clip alive; if it is gone at the switch, TakeUp drops the
    // voice.
    voices[id] = {clip.weak_from_this(), loop, gain, inner};
    return id;
}

void OpeningAudioMixer::Stop(VoiceId voice) {
    auto it = voices.find(voice);
    if (it == voices.end()) return;
    Current().Stop(it->second.inner);
    voices.erase(it);
}

bool OpeningAudioMixer::IsPlaying(VoiceId voice) const {
    auto it = voices.find(voice);
    return it != voices.end() && Current().IsPlaying(it->second.inner);
}

void OpeningAudioMixer::SetGain(VoiceId voice, float gain) {
    auto it = voices.find(voice);
    if (it == voices.end()) return;
    it->second.gain = std::clamp(gain, 0.0f, 1.0f);
    Current().SetGain(it->second.inner, it->second.gain);
}

void OpeningAudioMixer::SetMasterGain(float gain) {
    master = std::clamp(gain, 0.0f, 1.0f);
    Current().SetMasterGain(master);
}

void OpeningAudioMixer::StopAll() {
    Current().StopAll();
    voices.clear();
}

void OpeningAudioMixer::SetPaused(bool value) {
    paused = value;
    Current().SetPaused(value);
}

}  // namespace Engine
