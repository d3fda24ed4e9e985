#pragma once
/// PlayerManager: owns the single player actor and serves it to the battle as its player centre.
#include "engine/core/Ref.h"
#include "engine/core/Singletons.h"
#include "game/interface/IPlayerCenter.h"
#include "game/events/EventMessage.h"
#include "game/events/ListenerSet.h"

namespace Korvane {

class PlayerManager final : public Engine::SingletonComponent<PlayerManager>, public IPlayerCenter {
public:
    void CreatePlayer(PlayerInfo& info) override;
    Player* GetCurPlayer() override;
    Engine::Transform* GetShootPos() override;
    void CanAim(bool enable) override;
    void RebornPlayer() override;

protected:
    void Start() override;
    void OnSingletonDestroy() override;

private:
    void OnMapMoveEnd(const EventMessage& msg);
    void OnTurnEnd(const EventMessage& msg);
    Engine::Ref<Player> player;
    ListenerSet listeners;  // the battle-message listeners, released with the centre
};

}  // namespace Korvane
