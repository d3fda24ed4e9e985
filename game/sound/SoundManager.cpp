/*
 * Loads the clips, makes sure the channel objects exist and connects each player to the container
 * bearing its name. These steps run in that order when the singleton wakes. Afterwards a play call
 * goes straight to its channel's player, and clips are looked up by name.
 */
#include "game/sound/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/sound/AvatarSoundPlayer.h"
#include "game/sound/BattleSoundPlayer.h"
#include "game/sound/SoundContainer.h"
#include "game/sound/StageSoundPlayer.h"
#include "game/sound/UISoundPlayer.h"

namespace Korvane {

SoundManager::SoundManager()
    : battlePlayer(std::make_unique<BattleSoundPlayer>()),
      uiPlayer(std::make_unique<UISoundPlayer>()),
      stagePlayer(std::make_unique<StageSoundPlayer>()),
      avatarPlayer(std::make_unique<AvatarSoundPlayer>()) {}

// Defined here because the header only declares SoundPlayerBase, and deleting the players through
// unique_ptr needs the complete type.
SoundManager::~SoundManager() = default;

void SoundManager::OnSingletonAwake() {
    LoadClips();
    // Channels already placed in the scene, inactive ones included, are kept; building more would
    // duplicate them. Assignment comes afterwards so that it also finds the ones just built.
    if (GetGameObject()->GetComponentsInChildren<SoundContainer>(true).empty()) BuildChannelsFromTemplate();
    AssignContainers();
}

void SoundManager::LoadClips() {
    Engine::World& world = GetGameObject()->GetWorld();
    for (auto& clip : Engine::AudioSystem::For(world).LoadFolder(ClipFolder)) {
        // The name is copied first because the clip is moved from in the next statement. When a
        // name is already present, emplace leaves the earlier entry untouched.
        const std::string name = clip->Name();
        if (!clipDict.emplace(name, std::move(clip)).second)
            Engine::Log::Warning("SoundManager: two clips named " + name + " in " + ClipFolder + "; the first is used");
    }
}

// The template's root is the sound centre itself (a scene may place it whole); here only its channel
// children are built, under this object, so that no second SoundManager comes into being.
void SoundManager::BuildChannelsFromTemplate() {
    auto json = GetGameObject()->GetWorld().GetResources().LoadJson(TemplatePath);
    if (!json) {
        Engine::Log::Warning(std::string("SoundManager: template ") + TemplatePath + " is missing; the game is silent");
        return;
    }
    // A template without a "children" array builds nothing and logs nothing.
    if (auto kids = json->find("children"); kids != json->end() && kids->is_array())
        for (const Engine::Json& child : *kids)
            Engine::TemplateLoader::InstantiateNode(child, GetTransform(), TemplatePath);
}

// Every player gets its owner, even if no container matches it. Among containers of the same name
// the first found wins, as a player that already has one is passed over; a container whose name
// matches no channel stays unused.
void SoundManager::AssignContainers() {
    SoundPlayerBase* players[] = {battlePlayer.get(), uiPlayer.get(), stagePlayer.get(), avatarPlayer.get()};
    for (SoundPlayerBase* player : players) player->SetOwner(this);
    for (SoundContainer* container : GetGameObject()->GetComponentsInChildren<SoundContainer>(true))
        for (SoundPlayerBase* player : players)
            if (container->Name() == player->Type() && !player->Container()) player->SetContainer(container);
}

std::shared_ptr<Engine::AudioClip> SoundManager::GetClip(const std::string& clipName) const {
    auto it = clipDict.find(clipName);
    return it == clipDict.end() ? nullptr : it->second;
}

void SoundManager::PlayUISound(const std::string& soundName) { uiPlayer->Play(soundName); }
void SoundManager::PlayBattleSound(const std::string& soundName) { battlePlayer->Play(soundName); }
void SoundManager::PlayStageSound(const std::string& soundName) { stagePlayer->Play(soundName); }
void SoundManager::PlayAvatarSound(const std::string& soundName) { avatarPlayer->Play(soundName); }

}  // namespace Korvane
