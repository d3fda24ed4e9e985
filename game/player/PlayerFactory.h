#pragma once
/// PlayerFactory: builds the avatar from its template under "PlayerParent" and sets up its Player.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Korvane {

class Player;
struct PlayerInfo;

class PlayerFactory {
public:
    static constexpr const char* AvatarTemplate = "Prefab/Avatar2";
    static constexpr const char* FxTemplate = "Prefab/fx";
    static constexpr const char* ParentName = "PlayerParent";

    /// The new player for the record, or nullptr when the avatar template is missing (logged).
    static Player* Create(PlayerInfo& info);
    /// The object the avatar is placed under; made on the first Create.
    static Engine::Transform* PlayerParent() { return playerParent.Get(); }

private:
    inline static Engine::Ref<Engine::Transform> playerParent;
};

}  // namespace Korvane
