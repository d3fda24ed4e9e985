#pragma once
/// OutsideAnswers: the one door for answers the game takes from outside itself and its seed (the clock's "now"
/// so far), so that a recorded run can be played back exactly. While a run is recorded, every answer is written
/// down with its frame; while one is replayed, the recorded answer is given back instead of asking the outside.
/// With neither installed the calls do nothing and the game asks the outside as usual. Main thread only.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Json.h"

namespace Korvane::Replay {

struct RecordedAnswer {
    uint64_t frame = 0;    ///< the frame the answer came in
    Engine::Json value;
};

class OutsideAnswers {
public:
    virtual ~OutsideAnswers() = default;

    /// Installs the recorder or the replayer (nullptr: neither). The caller keeps it alive while installed.
    static void Install(OutsideAnswers* answers);
    /// Notes an answer the game took from outside (kind: "serverTime", ...); nothing unless recording.
    static void Took(const std::string& kind, const Engine::Json& value);
    /// While replaying, the next recorded answer of this kind; nothing otherwise (then ask the outside).
    static std::optional<RecordedAnswer> Replayed(const std::string& kind);
    /// A replay is under way: answers come from the record, or not at all.
    static bool Replaying();
    /// While replaying, the next recorded answer of this kind if it came in this frame (taken); else nothing.
    /// For answers that arrive by themselves (a thread's callback) rather than being asked for.
    static std::optional<RecordedAnswer> ReplayedIn(const std::string& kind, uint64_t frame);

protected:
    virtual void Note(const std::string& kind, const Engine::Json& value) = 0;
    virtual std::optional<RecordedAnswer> Next(const std::string& kind) = 0;
    /// The frame of the next recorded answer of this kind, without taking it; nothing when none is left.
    virtual std::optional<uint64_t> PeekFrame(const std::string& kind) const = 0;
    virtual bool IsReplay() const = 0;
};

}  // namespace Korvane::Replay
