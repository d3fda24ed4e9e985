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

}  // namespace Korvane::Replay
