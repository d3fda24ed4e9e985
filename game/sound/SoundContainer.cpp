/*
 * Collects the audio sources below its object once, on first need, and answers searches from that
 * list. Reserved sources are kept in a second list, which the search for a free source consults
 * and the search by name ignores.
 */
#include "game/sound/SoundContainer.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Korvane {

using Engine::AudioSource;

void SoundContainer::Awake() { Gather(); }

void SoundContainer::Gather() {
    if (gathered) return;
    // Awake and Sources both come here; the flag keeps the second call from listing each source
    // twice. Sources added to the tree later are not picked up.
    gathered = true;
    for (AudioSource* source : GetGameObject()->GetComponentsInChildren<AudioSource>(true))
        sources.emplace_back(source);
}

const std::vector<Engine::Ref<AudioSource>>& SoundContainer::Sources() {
    Gather();
    return sources;
}

AudioSource* SoundContainer::Get() {
    for (const auto& ref : Sources()) {
        AudioSource* source = ref.Get();
        // A disabled source would swallow the sound without playing it, so it does not count as free.
        if (source && !source->IsDoomed() && source->IsActiveAndEnabled() && !source->IsPlaying() &&
            !IsSpecial(source))
            return source;
    }
    return nullptr;
}

AudioSource* SoundContainer::Get(std::string_view pattern) {
    for (const auto& ref : Sources())
        if (AudioSource* source = ref.Get(); source && source->Name().find(pattern) != std::string::npos)
            return source;
    return nullptr;
}

void SoundContainer::MarkSpecial(std::string_view pattern) {
    for (const auto& ref : Sources()) {
        AudioSource* source = ref.Get();
        // The last test keeps a source from being listed twice when patterns overlap or a call is
        // repeated.
        if (source && source->Name().find(pattern) != std::string::npos && !IsSpecial(source))
            specialSources.emplace_back(source);
    }
}

bool SoundContainer::IsSpecial(const AudioSource* source) const {
    return std::any_of(specialSources.begin(), specialSources.end(),
                       [source](const Engine::Ref<AudioSource>& r) { return r.Get() == source; });
}

}  // namespace Korvane
