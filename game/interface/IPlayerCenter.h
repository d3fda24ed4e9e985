#pragma once
/// The player service the battle reaches through ComponentProvider (implemented by PlayerManager).
namespace Engine {
class Transform;
}

namespace Korvane {

class Player;
struct PlayerInfo;

class IPlayerCenter {
public:
    virtual ~IPlayerCenter() = default;
    /// Builds the player actor for the progress record and makes it current; called once by the boot sequence.
    virtual void CreatePlayer(PlayerInfo& info) = 0;
    /// The current player actor, nullptr before CreatePlayer. Valid for the duration of a call.
    virtual Player* GetCurPlayer() = 0;
    /// The point bullets start from.
    virtual Engine::Transform* GetShootPos() = 0;
    /// Whether aiming shows the current aim arrow.
    virtual void CanAim(bool enable) = 0;
    /// Full HP, no shield, the revive animation.
    virtual void RebornPlayer() = 0;
};

}  // namespace Korvane
