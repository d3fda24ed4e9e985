#pragma once
/// ReplayPlayer: plays a record back into a world (see ReplayRecord.h). Before each frame it sets what the
/// record has for it (the frame's seconds, the screen size, focus and pause changes); in the frame it puts the
/// recorded pointer samples in place of whatever was queued (the bot's taps, a mouse over the window), gives the
/// recorded outside answers back, and holds every delivered battle message to the recorded one: the first that
/// differs (in frame, name or fields) is the divergence, and the run stops there.
/// Destroy it before its World.
#include <string>

#include "engine/core/World.h"
#include "game/events/EventManager.h"
#include "game/replay/OutsideAnswers.h"
#include "game/replay/ReplayRecord.h"

namespace Korvane::Replay {

class ReplayPlayer final : public OutsideAnswers {
public:
    /// headless: the screen is set to the recorded size (a window keeps its own).
    ReplayPlayer(Engine::World& world, RunRecord record, bool headless);
    ~ReplayPlayer() override;
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    /// Call before each World::Step; returns the seconds to step by (the recorded ones without a fixed step).
    double BeforeFrame(double liveSeconds);
    /// Every recorded frame has been played.
    bool Done() const;
    bool Diverged() const { return !divergence.empty(); }
    /// "frame F: ..." for the first difference; empty while none.
    const std::string& Divergence() const { return divergence; }
    /// Call once the world has shut down: holds the end to the record (messages left over, the summary line,
    /// the final data files). Returns every difference found, one per line; empty when the replay matched.
    std::string CheckEnd(const std::string& summary, const std::string& dataDir);
    const RunRecord& Record() const { return record; }

protected:
    void Note(const std::string&, const Engine::Json&) override {}
    std::optional<RecordedAnswer> Next(const std::string& kind) override;
    std::optional<uint64_t> PeekFrame(const std::string& kind) const override;
    bool IsReplay() const override { return true; }

private:
    void OnMessage(const EventMessage& msg);
    void Diverge(std::string what);
    uint64_t Frame() const { return world.GetClock().FrameCount(); }
    uint64_t LastFrame() const;

    Engine::World& world;
    RunRecord record;
    bool headless = true;
    bool hooked = false;
    size_t nextMessage = 0;
    std::map<std::string, size_t> nextAnswer;
    std::string divergence;
    EventManager::DeliveryObserver passOn;
};

}  // namespace Korvane::Replay
