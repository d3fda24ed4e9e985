/*
 * Resolves a short sound name to a clip through the owning manager and starts it on a source of
 * the container. Manager and container are looked up again through their Refs on each call, so
 * playback returns false when either is missing. Both SetOwner and SetContainer must have run
 * before anything can sound.
 */
#include "game/sound/SoundPlayerBase.h"

#include <cctype>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/sound/SoundContainer.h"
#include "game/sound/SoundManager.h"

namespace Korvane {

std::string SoundPlayerBase::ChannelOf(const std::string& className) {
    std::string channel = className;
    static const std::string suffix = "SoundPlayer";
    // The last occurrence is cut: "StageSoundPlayer" becomes "Stage", then "stage". A name without
    // the suffix is only lower-cased.
    if (const size_t at = channel.rfind(suffix); at != std::string::npos) channel.erase(at, suffix.size());
    for (char& c : channel) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return channel;
}

SoundContainer* SoundPlayerBase::Container() const { return container.Get(); }

void SoundPlayerBase::SetOwner(SoundManager* value) { owner = value; }

void SoundPlayerBase::SetContainer(SoundContainer* value) {
    container = value;
    // Runs after the field is set, so an override can already use container; null clears the field
    // without the hook.
    if (value) OnContainerSet(*value);
}

std::shared_ptr<Engine::AudioClip> SoundPlayerBase::GetClip(const std::string& name) const {
    SoundManager* manager = owner.Get();
    return manager ? manager->GetClip(type + "_" + name) : nullptr;
}

void SoundPlayerBase::Play(const std::string& name) { PlayOnFreeSource(name); }

bool SoundPlayerBase::PlayOnFreeSource(const std::string& name) {
    SoundContainer* holder = container.Get();
    if (!holder) return false;
    auto clip = GetClip(name);
    if (!clip) return false;
    Engine::AudioSource* source = holder->Get();
    if (!source) return false;
    source->SetClip(std::move(clip));
    source->Play();
    return true;
}

bool SoundPlayerBase::Restart(Engine::AudioSource& source, const std::string& name) {
    auto clip = GetClip(name);
    if (!clip) return false;
    source.Stop();
    source.SetClip(std::move(clip));
    source.Play();
    return true;
}

}  // namespace Korvane
