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

protected:
    virtual void Note(const std::string& kind, const Engine::Json& value) = 0;
    virtual std::optional<RecordedAnswer> Next(const std::string& kind) = 0;
};

}  // namespace Korvane::Replay
