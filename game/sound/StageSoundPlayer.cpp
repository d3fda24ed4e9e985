#include "game/sound/StageSoundPlayer.h"

#include "engine/audio/AudioSource.h"
#include "game/sound/SoundContainer.h"

namespace Korvane {

void StageSoundPlayer::OnContainerSet(SoundContainer& value) {
    value.MarkSpecial(MusicName);
    // The music source plays under the music volume (and --disable-music); every other source is an effect.
    if (Engine::AudioSource* music = value.Get(MusicName)) music->SetBus(Engine::AudioBus::Music);
}

void StageSoundPlayer::Play(const std::string& name) {
    SoundContainer* holder = container.Get();
    if (!holder) return;
    if (name == MusicName) {
        // Only the looping music source plays the music: a second copy on a free source would double it.
        if (Engine::AudioSource* music = holder->Get(MusicName)) {
            Restart(*music, name);
            return;
        }
    }
    PlayOnFreeSource(name);
}

}  // namespace Korvane
