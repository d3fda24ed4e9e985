/*
 * Ties two component classes to the string keys that templates use for them, and makes
 * SoundManager the class bound to ISoundCenter.
 */
#include "game/sound/SoundModule.h"

#include "engine/content/Template.h"
#include "game/interface/ComponentProvider.h"
#include "game/sound/SoundContainer.h"
#include "game/sound/SoundManager.h"

namespace Korvane {

void RegisterSoundComponents() {
    Engine::ComponentRegistry::Register<SoundManager>("SoundManager");
    Engine::ComponentRegistry::Register<SoundContainer>("SoundContainer");
    ComponentProvider::BindManager<ISoundCenter, SoundManager>();
}

}  // namespace Korvane
