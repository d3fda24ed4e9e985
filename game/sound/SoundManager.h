#pragma once
/// SoundManager: the game's sound centre, reached as ISoundCenter through ComponentProvider (and directly by
/// some screens). It holds every clip of the resource folder "Audio" by name and four channel players, each
/// playing on the SoundContainer child of the same name ("battle", "ui", "stage", "avatar"). Made without
/// those children (the singleton accessor's bare object), it builds them from the template
/// "Prefab/SoundManager".
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Singletons.h"
#include "game/interface/ISoundCenter.h"

namespace Engine {
class AudioClip;
}

namespace Korvane {

class SoundPlayerBase;

class SoundManager final : public Engine::SingletonComponent<SoundManager>, public ISoundCenter {
public:
    SoundManager();
    ~SoundManager() override;

    static constexpr const char* ClipFolder = "Audio";
    static constexpr const char* TemplatePath = "Prefab/SoundManager";

    void PlayUISound(const std::string& soundName) override;
    void PlayBattleSound(const std::string& soundName) override;
    void PlayStageSound(const std::string& soundName) override;
    void PlayAvatarSound(const std::string& soundName) override;

    /// A clip of the "Audio" folder by its name ("ui_btn_click"), or nullptr.
    std::shared_ptr<Engine::AudioClip> GetClip(const std::string& clipName) const;
    size_t ClipCount() const { return clipDict.size(); }

protected:
    void OnSingletonAwake() override;

private:
    void LoadClips();
    void BuildChannelsFromTemplate();
    void AssignContainers();

    std::unordered_map<std::string, std::shared_ptr<Engine::AudioClip>> clipDict;
    std::unique_ptr<SoundPlayerBase> battlePlayer, uiPlayer, stagePlayer, avatarPlayer;
};

}  // namespace Korvane
