#pragma once
/// SoundPlayerBase: one sound channel of the sound centre. It turns a short sound name into the clip
/// "<channel>_<name>" and plays it on a free source of the channel's container. Each channel's own rules
/// (name normalisation, the music restart, the aim source) live in the derived players.
#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Korvane {

class SoundContainer;
class SoundManager;

class SoundPlayerBase {
public:
    virtual ~SoundPlayerBase() = default;
    SoundPlayerBase(const SoundPlayerBase&) = delete;
    SoundPlayerBase& operator=(const SoundPlayerBase&) = delete;

    /// Plays a sound of this channel; a missing clip, a missing container or all sources busy skip it silently.
    virtual void Play(const std::string& name);
    /// The clip "<type>_<name>" of the owning sound centre, or nullptr.
    std::shared_ptr<Engine::AudioClip> GetClip(const std::string& name) const;

    /// The channel name: the player's class name less "SoundPlayer", in lower case ("ui", "battle", ...).
    const std::string& Type() const { return type; }
    SoundContainer* Container() const;
    /// Called by the sound centre at start-up with the container of the same name.
    void SetContainer(SoundContainer* value);
    void SetOwner(SoundManager* value);

    /// "UISoundPlayer" -> "ui".
    static std::string ChannelOf(const std::string& className);

protected:
    explicit SoundPlayerBase(std::string channelType) : type(std::move(channelType)) {}
    /// General playback: the clip on the container's first free source. False when nothing played.
    bool PlayOnFreeSource(const std::string& name);
    /// Stops the source and starts the named clip on it from the beginning. False when the clip is missing.
    bool Restart(Engine::AudioSource& source, const std::string& name);
    /// Lets a channel reserve its special sources once it has its container.
    virtual void OnContainerSet(SoundContainer& /*value*/) {}

    Engine::Ref<SoundContainer> container;
    std::string type;

private:
    Engine::Ref<SoundManager> owner;
};

}  // namespace Korvane
