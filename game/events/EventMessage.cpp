/*
 * Builds the base JSON form, an object holding just the Type.
 */
#include "game/events/EventMessage.h"

namespace Korvane {

Engine::OrderedJson EventMessage::ToJson() const {
    Engine::OrderedJson json = Engine::OrderedJson::object();
    json["Type"] = Type;
    return json;
}

}  // namespace Korvane
