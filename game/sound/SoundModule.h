#pragma once
/// Registration of the sound centre's components (SoundManager, SoundContainer) with the template registry,
/// and of SoundManager as the manager behind ComponentProvider's sound centre.
namespace Korvane {
void RegisterSoundComponents();
}
