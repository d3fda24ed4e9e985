#pragma once
/// ReplayRecorder: writes the record of a run as it goes (see ReplayRecord.h): the start, every pointer sample
/// the UI takes, the frame times without a fixed step, screen, focus and pause changes, the answers from outside,
/// and every battle message delivered (a name and a hash, which is what tells a replay where it parted ways).
/// It takes the battle bus's delivery hook and passes each message on to the hook that was there (the trace).
/// Destroy it before its World.
#include <fstream>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/events/EventManager.h"
#include "game/replay/OutsideAnswers.h"
#include "game/replay/ReplayRecord.h"

namespace Korvane::Replay {

class ReplayRecorder final : public OutsideAnswers {
public:
    ReplayRecorder(Engine::World& world, const std::string& path, const RunHeader& header);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    bool IsOpen() const { return out.is_open() && out.good(); }
    const std::string& Path() const { return path; }
    /// Call before each World::Step with the seconds passed to it.
    void BeforeFrame(double seconds);
    /// Call once the world has shut down (its last save is written): the end line, with the final data files.
    void Finish(const std::string& summary, const std::string& dataDir);
    /// Called by the kept watcher object when the window's focus or pause state changes.
    void Notice(const char* what, bool value);

protected:
    void Note(const std::string& kind, const Engine::Json& value) override;
    std::optional<RecordedAnswer> Next(const std::string&) override { return std::nullopt; }
    std::optional<uint64_t> PeekFrame(const std::string&) const override { return std::nullopt; }
    bool IsReplay() const override { return false; }

private:
    void Line(const Engine::Json& line);
    uint64_t Frame() const { return world.GetClock().FrameCount(); }
    void Detach();

    Engine::World& world;
    std::string path;
    std::ofstream out;
    bool fixedStep = false;
    int screenWidth = 0, screenHeight = 0;
    bool hooked = false;
    bool attached = false;
    EventManager::DeliveryObserver passOn;
};

/// The kept object a recorder and a replay both make (so that both runs hold the same objects): it hears the
/// window's focus and pause changes.
Engine::GameObject* MakeWatcher(Engine::World& world, ReplayRecorder* recorder);

}  // namespace Korvane::Replay
