#pragma once
/// BulletPickerBehaviour: picks a bullet for a person until the battle screen's bullet buttons exist. When the
/// player's turn becomes available it selects the first loaded bullet (or reloads by hand when none is loaded);
/// aiming and shooting are the aiming pad's (ScrollSummoner). It goes when the bullet buttons come. It does nothing while the bot plays.
#include "engine/core/Component.h"
#include "game/events/EventMessage.h"
#include "game/events/ListenerSet.h"

namespace Korvane {

class BulletPickerBehaviour : public Engine::Component {
protected:
    void Start() override;

private:
    void OnTurnAvailable(const EventMessage& msg);
    ListenerSet listeners;
};

}  // namespace Korvane
