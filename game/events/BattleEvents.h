#pragma once
/// The battle's lifecycle messages. Each names one moment of a battle; listeners match the exact class, so a
/// listener of GameLifetimeEvent itself receives none of them.
#include <string>

#include "engine/core/TypeName.h"
#include "game/events/EventMessage.h"

namespace Korvane {

/// Base of the battle messages; adds nothing.
class GameLifetimeEvent : public EventMessage {
public:
    GameLifetimeEvent() : EventMessage(Engine::SimpleTypeName<GameLifetimeEvent>()) {}

protected:
    explicit GameLifetimeEvent(std::string type) : EventMessage(std::move(type)) {}
};

// Every class below passes its own name so that Type is right whatever the poster does.
#define KORVANE_BATTLE_EVENT_CTOR(Name) \
    Name() : GameLifetimeEvent(Engine::SimpleTypeName<Name>()) {}

/// Declared for completeness; neither posted nor listened to.
class BulletShootEvent final : public GameLifetimeEvent {
public:
    KORVANE_BATTLE_EVENT_CTOR(BulletShootEvent)
};

/// A flying bullet touched a monster.
class BulletHitEvent final : public GameLifetimeEvent {
public:
    KORVANE_BATTLE_EVENT_CTOR(BulletHitEvent)
    BulletHitEvent(bool hitCrucial, bool isCritical) : BulletHitEvent() {
        HitCrucial = hitCrucial;
        IsCritical = isCritical;
    }
    bool HitCrucial = false;  ///< struck the vital area (or the bullet's vital-hit chance said so)
    bool IsCritical = false;  ///< the critical roll succeeded
    Engine::OrderedJson ToJson() const override;
};

/// A bullet left play, after a hit or at the end of its flight life.
class BulletDiedEvent final : public GameLifetimeEvent {
public:
    KORVANE_BATTLE_EVENT_CTOR(BulletDiedEvent)
    bool Hit = false;
    bool HitCrucial = false;
    bool IsBakudan = false;  ///< no poster sets it
    Engine::OrderedJson ToJson() const override;
};

/// Every bullet of the current shot has died.
class BulletAllDiedEvent final : public GameLifetimeEvent {
public:
    KORVANE_BATTLE_EVENT_CTOR(BulletAllDiedEvent)
    explicit BulletAllDiedEvent(bool hit) : BulletAllDiedEvent() { Hit = hit; }
    bool Hit = false;  ///< at least one bullet of the shot hit a monster
    Engine::OrderedJson ToJson() const override;
};

class PlayerTurnStartEvent final : public GameLifetimeEvent {
public:
    KORVANE_BATTLE_EVENT_CTOR(PlayerTurnStartEvent)
};

/// The player's turn banner has played; the player may act.
class PlayerTurnAvailableEvent final : public GameLifetimeEvent {
public:
    KORVANE_BATTLE_EVENT_CTOR(PlayerTurnAvailableEvent)
};

/// The player fired the last bullet of the shot.
class PlayerTurnEndEvent final : public GameLifetimeEvent {
public:
    KORVANE_BATTLE_EVENT_CTOR(PlayerTurnEndEvent)
    bool Shoot = false;
    bool Hit = false;
    Engine::OrderedJson ToJson() const override;
};

/// Declared for completeness; neither posted nor listened to.
class MonsterTurnPreStartEvent final : public GameLifetimeEvent {
public:
    KORVANE_BATTLE_EVENT_CTOR(MonsterTurnPreStartEvent)
};

class MonsterTurnStartEvent final : public GameLifetimeEvent {
public:
    KORVANE_BATTLE_EVENT_CTOR(MonsterTurnStartEvent)
};

/// The monster's turn banner has played; the monster may act.
class MonsterTurnAvailableEvent final : public GameLifetimeEvent {
public:
    KORVANE_BATTLE_EVENT_CTOR(MonsterTurnAvailableEvent)
};

/// A monster's attack lands on the player.
class MonsterHitEvent final : public GameLifetimeEvent {
public:
    KORVANE_BATTLE_EVENT_CTOR(MonsterHitEvent)
    MonsterHitEvent(float damage, std::string effectName, bool critical) : MonsterHitEvent() {
        Damage = damage;
        EffectName = std::move(effectName);
        Critical = critical;
    }
    float Damage = 0;
    std::string EffectName;  ///< the monster's attack effect, "_", then "crt" or "normative"
    bool Critical = false;
    Engine::OrderedJson ToJson() const override;
};

/// The monster finished all its acts of this turn.
class MonsterTurnEndEvent final : public GameLifetimeEvent {
public:
    KORVANE_BATTLE_EVENT_CTOR(MonsterTurnEndEvent)
};

/// The current monster's death animation has ended.
class MonsterDiedEvent final : public GameLifetimeEvent {
public:
    KORVANE_BATTLE_EVENT_CTOR(MonsterDiedEvent)
};

/// The background finished scrolling to the next progress step.
class MapMoveEndEvent final : public GameLifetimeEvent {
public:
    KORVANE_BATTLE_EVENT_CTOR(MapMoveEndEvent)
};

/// The player chose to go on to the next stage from the stage-clear screen.
class StageGainEvent final : public GameLifetimeEvent {
public:
    KORVANE_BATTLE_EVENT_CTOR(StageGainEvent)
};

/// The player's death animation has ended.
class StageFailEvent final : public GameLifetimeEvent {
public:
    KORVANE_BATTLE_EVENT_CTOR(StageFailEvent)
};

/// The player chose to retry, or to leave, from the stage-fail screen.
class StageRepeatEvent final : public GameLifetimeEvent {
public:
    KORVANE_BATTLE_EVENT_CTOR(StageRepeatEvent)
};

/// The reforge screen opened from the home screen has closed.
class ReforgeCompleteEvent final : public GameLifetimeEvent {
public:
    KORVANE_BATTLE_EVENT_CTOR(ReforgeCompleteEvent)
};

#undef KORVANE_BATTLE_EVENT_CTOR

}  // namespace Korvane
