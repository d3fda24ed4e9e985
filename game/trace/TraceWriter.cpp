#include "game/trace/TraceWriter.h"

#include <cmath>

#include "framework/core/UiViewControllerCenter.h"
#include "game/battle/GameLogicController.h"
#include "game/events/EventManager.h"

namespace Korvane {

TraceWriter::TraceWriter(Engine::World& w, const std::string& path) : world(w), out(path, std::ios::trunc) {
    if (!out.is_open()) return;
    EventManager::SetDeliveryObserver([this](const EventMessage& msg) { Write("battle", msg.Type, msg.ToJson()); });
    UIFrameWork::UiViewControllerCenter::SetDeliveryObserver(
        [this](const std::string& key, const UIFrameWork::UiEventArgs& args) { Write("ui", key, args.ToJson()); });
    // After the frame's deliveries (the bus and the UI queue run in Update), before anything can end the run.
    flushSystem = world.AddSystem(Engine::FramePhase::Overlay, [this] { Flush(); });
}

TraceWriter::~TraceWriter() {
    if (!out.is_open()) return;
    EventManager::SetDeliveryObserver(nullptr);
    UIFrameWork::UiViewControllerCenter::SetDeliveryObserver(nullptr);
    world.RemoveSystem(flushSystem);
    out.flush();
}

void TraceWriter::Flush() { out.flush(); }

void TraceWriter::Write(const char* kind, const std::string& name, Engine::OrderedJson payload) {
    const Engine::Clock& clock = world.GetClock();
    Engine::OrderedJson line = Engine::OrderedJson::object();
    line["t"] = std::round(clock.Time() * 1e6) / 1e6;
    line["frame"] = clock.FrameCount();
    line["kind"] = kind;
    line["name"] = name;
    line["payload"] = std::move(payload);
    line["mode"] = GameLogicController::CurMode();
    // Replacement of invalid UTF-8 keeps one odd name from ending the trace with an exception.
    out << line.dump(-1, ' ', false, Engine::OrderedJson::error_handler_t::replace) << '\n';
    ++lines;
}

}  // namespace Korvane
