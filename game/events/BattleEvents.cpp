/*
 * Turns the battle messages that carry data into JSON. Each override starts from the base object
 * and adds its own fields after the shared ones. The base call is qualified because a plain
 * ToJson() would call the override again without end. Messages without fields of their own use the
 * inherited version.
 */
#include "game/events/BattleEvents.h"

namespace Korvane {

Engine::OrderedJson BulletHitEvent::ToJson() const {
    Engine::OrderedJson json = EventMessage::ToJson();
    json["HitCrucial"] = HitCrucial;
    json["IsCritical"] = IsCritical;
    return json;
}

Engine::OrderedJson BulletDiedEvent::ToJson() const {
    Engine::OrderedJson json = EventMessage::ToJson();
    json["Hit"] = Hit;
    json["HitCrucial"] = HitCrucial;
    json["IsBakudan"] = IsBakudan;
    return json;
}

Engine::OrderedJson BulletAllDiedEvent::ToJson() const {
    Engine::OrderedJson json = EventMessage::ToJson();
    json["Hit"] = Hit;
    return json;
}

Engine::OrderedJson PlayerTurnEndEvent::ToJson() const {
    Engine::OrderedJson json = EventMessage::ToJson();
    json["Shoot"] = Shoot;
    json["Hit"] = Hit;
    return json;
}

Engine::OrderedJson MonsterHitEvent::ToJson() const {
    Engine::OrderedJson json = EventMessage::ToJson();
    json["Damage"] = Damage;
    json["EffectName"] = EffectName;
    json["Critical"] = Critical;
    return json;
}

}  // namespace Korvane
