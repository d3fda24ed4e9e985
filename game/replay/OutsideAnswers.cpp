/*
 * Forwards the static calls to the one installed object, which this code points to but does not
 * own.
 */
#include "game/replay/OutsideAnswers.h"

namespace Korvane::Replay {

namespace {
OutsideAnswers* installed = nullptr;
}

void OutsideAnswers::Install(OutsideAnswers* answers) { installed = answers; }

void OutsideAnswers::Took(const std::string& kind, const Engine::Json& value) {
    if (installed) installed->Note(kind, value);
}

std::optional<RecordedAnswer> OutsideAnswers::Replayed(const std::string& kind) {
    return installed ? installed->Next(kind) : std::nullopt;
}

bool OutsideAnswers::Replaying() { return installed && installed->IsReplay(); }

std::optional<RecordedAnswer> OutsideAnswers::ReplayedIn(const std::string& kind, uint64_t frame) {
    // The frame is compared before Next takes the answer. With none left, PeekFrame is empty and
    // equals no frame, so Next isn't reached.
    if (!Replaying() || installed->PeekFrame(kind) != frame) return std::nullopt;
    return installed->Next(kind);
}

}  // namespace Korvane::Replay
