#pragma once
/// Base of every message on the battle event bus, and GameEvent, the messages the bus traces to the debug log.
#include <memory>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/TypeName.h"

namespace Korvane {

class EventMessage {
public:
    /// A bare message; its Type is "EventMessage".
    EventMessage() : Type(Engine::SimpleTypeName<EventMessage>()) {}
    virtual ~EventMessage() = default;
    EventMessage(const EventMessage&) = default;
    EventMessage& operator=(const EventMessage&) = default;

    /// Simple name of the message's own class ("PlayerTurnStartEvent"); listeners are matched on it exactly.
    std::string Type;

    /// The message's serialisable fields (Type first, then the payload), as the debug trace writes them.
    virtual Engine::OrderedJson ToJson() const;
    /// Text form used in log lines: the class name.
    virtual std::string ToString() const { return Type; }

    /// The message as class T, or nullptr when it is of another class (listeners test before reading a payload).
    template <class T>
    const T* As() const {
        return dynamic_cast<const T*>(this);
    }

protected:
    /// Derived classes pass their own simple name, so Type never depends on who posts the message.
    explicit EventMessage(std::string type) : Type(std::move(type)) {}
};

/// Marks messages whose JSON form the bus writes to the debug log when it delivers them to listeners.
class GameEvent : public EventMessage {
public:
    GameEvent() : EventMessage(Engine::SimpleTypeName<GameEvent>()) {}

protected:
    explicit GameEvent(std::string type) : EventMessage(std::move(type)) {}
};

using EventMessagePtr = std::shared_ptr<EventMessage>;
using ConstEventMessagePtr = std::shared_ptr<const EventMessage>;

}  // namespace Korvane
