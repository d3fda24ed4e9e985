#include "game/sound/AvatarSoundPlayer.h"

#include "game/sound/SoundContainer.h"

namespace Korvane {

void AvatarSoundPlayer::OnContainerSet(SoundContainer& value) {
    aimSource = value.Get(AimName);
    value.MarkSpecial(AimName);
}

void AvatarSoundPlayer::Play(const std::string& name) {
    if (!container) return;
    Engine::AudioSource* aim = aimSource.Get();
    if (name == AttackName && aim && aim->IsPlaying()) aim->Stop();
    // The aim sound goes on the reserved aim source, the only one "attack" can silence.
    if (name == AimName && aim) {
        Restart(*aim, name);
        return;
    }
    PlayOnFreeSource(name);
}

}  // namespace Korvane
