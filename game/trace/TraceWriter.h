#pragma once
/// TraceWriter: the `mirelo --trace FILE` log. Every battle message and every UI event is written as the bus and
/// the UI queue take it for delivery, one JSON object per line, for diagnosing play and for outside checks.
///
/// The line format is stable (checks read it); fields always come in this order:
///
///   {"t":12.516667,"frame":751,"kind":"battle","name":"BulletAllDiedEvent","payload":{"Type":"BulletAllDiedEvent","Hit":true},"mode":0}
///   {"t":12.516667,"frame":751,"kind":"ui","name":"cp.modify","payload":3,"mode":0}
///
/// - t: simulated seconds on the frame clock (rounded to the microsecond); frame: the frame count then.
/// - kind: "battle" for the battle bus, "ui" for the UI event queue.
/// - name: a battle message's Type (its class name, "MonsterTurnStartEvent") or the UI event's name ("battle.enter").
/// - payload: a battle message's fields as EventMessage::ToJson gives them (Type first, then its own fields); a
///   UI event's payload as UiEventArgs::ToJson gives it (null, a number, an array, or {"record": type name}).
/// - mode: GameLogicController::CurMode() when the item was taken, before any listener ran: 1 the player's
///   turn, -1 the monster's, 0 in between.
///
/// Lines are in delivery order: within one frame the bus and the UI queue appear in the order their components
/// ran. Every item taken is written, also one nobody listens to. The file is flushed once per frame (in the
/// overlay phase) and when the writer goes. It is a log, not a save: plain buffered output, not AtomicFile.
///
/// Only one writer at a time: it takes the bus's and the UI queue's delivery hooks and gives them back when it
/// goes. Destroy it before its World.
#include <cstddef>
#include <fstream>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/World.h"

namespace Korvane {

class TraceWriter {
public:
    /// Opens (truncates) path and starts tracing deliveries in world. IsOpen() tells whether the file opened.
    TraceWriter(Engine::World& world, const std::string& path);
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    bool IsOpen() const { return out.is_open() && out.good(); }
    void Flush();
    size_t LinesWritten() const { return lines; }

private:
    void Write(const char* kind, const std::string& name, Engine::OrderedJson payload);

    Engine::World& world;
    std::ofstream out;
    Engine::World::SystemId flushSystem = 0;
    size_t lines = 0;
};

}  // namespace Korvane
