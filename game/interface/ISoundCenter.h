#pragma once
/// The game's four sound channels, reached through ComponentProvider (implemented by SoundManager).
#include <string>

namespace Korvane {

class ISoundCenter {
public:
    virtual ~ISoundCenter() = default;
    virtual void PlayUISound(const std::string& soundName) = 0;
    virtual void PlayBattleSound(const std::string& soundName) = 0;
    /// The stage channel; the boot sequence plays "bgm" on it.
    virtual void PlayStageSound(const std::string& soundName) = 0;
    virtual void PlayAvatarSound(const std::string& soundName) = 0;
};

}  // namespace Korvane
