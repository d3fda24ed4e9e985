/*
 * Steers a world through a recorded run and notes where it first departs from it. BeforeFrame
 * prepares the frame about to be stepped, the batch hook swaps in the recorded pointers during it,
 * and OnMessage checks battle messages as they are delivered. Messages are matched by one running
 * index and answers by one index per kind, so both depend on arriving in recorded order. The first
 * mismatch goes to divergence, which later ones don't overwrite; CheckEnd then reports it with
 * what is left.
 */
#include "game/replay/ReplayPlayer.h"

#include "engine/render/Screen.h"
#include "engine/ui/UIRuntime.h"

namespace Korvane::Replay {

ReplayPlayer::ReplayPlayer(Engine::World& w, RunRecord r, bool isHeadless)
    : world(w), record(std::move(r)), headless(isHeadless) {
    if (headless && record.header.screenWidth > 0 && record.header.screenHeight > 0)
        Engine::Screen::SetSize(record.header.screenWidth, record.header.screenHeight);
    OutsideAnswers::Install(this);
    // The observer already in place is kept and still called after the check, and the destructor
    // puts it back.
    passOn = EventManager::CurrentDeliveryObserver();
    EventManager::SetDeliveryObserver([this](const EventMessage& msg) {
        OnMessage(msg);
        if (passOn) passOn(msg);
    });
}

ReplayPlayer::~ReplayPlayer() {
    // All three registrations hold a pointer to this object, so they are undone before it goes.
    // The hook is cleared only if this player set it.
    OutsideAnswers::Install(nullptr);
    EventManager::SetDeliveryObserver(passOn);
    if (Engine::UIRuntime* ui = Engine::UIRuntime::Find(world); ui && hooked) ui->SetBatchHook(nullptr);
}

uint64_t ReplayPlayer::LastFrame() const {
    if (record.ended) return record.endFrame;
    // A run that never wrote its end (it crashed): as far as it got.
    uint64_t last = record.frames.empty() ? 0 : record.frames.rbegin()->first;
    // Messages can come after the last input: inputs up to frame 120 and a last message at 130
    // give 130.
    if (!record.messages.empty()) last = std::max(last, record.messages.back().frame);
    return last;
}

bool ReplayPlayer::Done() const { return Frame() >= LastFrame(); }

double ReplayPlayer::BeforeFrame(double liveSeconds) {
    // The clock still shows the frame last stepped, so the inputs to prepare belong to the one
    // after it. At Frame() 41, next is 42: a message recorded at 41 and still waiting is overdue,
    // one recorded at 42 isn't.
    const uint64_t next = Frame() + 1;
    // A recorded message whose frame has passed without it: the runs parted in that frame.
    if (nextMessage < record.messages.size() && record.messages[nextMessage].frame < next) {
        const RecordedMessage& want = record.messages[nextMessage];
        Diverge("frame " + std::to_string(want.frame) + ": battle message #" + std::to_string(nextMessage + 1) + " " +
                want.name + " of the recorded run did not come");
    }
    // The UI runtime may not exist yet at construction, so each call tries again until the hook is
    // in.
    if (!hooked)
        if (Engine::UIRuntime* ui = Engine::UIRuntime::Find(world)) {
            ui->SetBatchHook([this](std::vector<Engine::PointerInput>& batch) {
                batch.clear();
                auto it = record.frames.find(Frame());
                if (it == record.frames.end()) return;
                // For a window half as wide as the recorded screen, toScreen is 0.5 and x 200
                // becomes 100; y uses the same width ratio.
                const double toScreen = double(Engine::Screen::Width()) / double(record.header.screenWidth > 0 ? record.header.screenWidth : Engine::Screen::DesignWidth);
                for (Engine::PointerInput p : it->second.pointers) {
                    // Recorded for the screen of the recorded run; a window of another size scales them.
                    if (!headless && toScreen != 1.0)
                        p.position = {float(double(p.position.x) * toScreen), float(double(p.position.y) * toScreen)};
                    batch.push_back(p);
                }
            });
            hooked = true;
        }
    double seconds = record.header.fixedDt > 0 ? record.header.fixedDt : liveSeconds;
    auto it = record.frames.find(next);
    if (it == record.frames.end()) return seconds;
    const FrameInputs& in = it->second;
    // A frame's own recorded time wins over the fixed step, which wins over the live time.
    if (in.dt) seconds = *in.dt;
    if (in.screen && headless) Engine::Screen::SetSize(in.screen->first, in.screen->second);
    for (const auto& [what, value] : in.notices) {
        if (what == "focus") world.NotifyFocus(value);
        else world.NotifyPause(value);
    }
    return seconds;
}

std::optional<RecordedAnswer> ReplayPlayer::Next(const std::string& kind) {
    auto it = record.answers.find(kind);
    size_t& index = nextAnswer[kind];
    if (it == record.answers.end() || index >= it->second.size()) {
        Diverge("frame " + std::to_string(Frame()) + ": the game asked for " + kind + " more often than in the recorded run");
        // Returning a null value marked with the current frame, rather than nothing, keeps the
        // caller from turning to the outside.
        return RecordedAnswer{Frame(), Engine::Json()};
    }
    const auto& [frame, value] = it->second[index++];
    return RecordedAnswer{frame, value};
}

std::optional<uint64_t> ReplayPlayer::PeekFrame(const std::string& kind) const {
    auto it = record.answers.find(kind);
    auto at = nextAnswer.find(kind);
    const size_t index = at == nextAnswer.end() ? 0 : at->second;
    if (it == record.answers.end() || index >= it->second.size()) return std::nullopt;
    return it->second[index].first;
}

void ReplayPlayer::Diverge(std::string what) {
    if (divergence.empty()) divergence = std::move(what);
}

void ReplayPlayer::OnMessage(const EventMessage& msg) {
    if (Diverged()) return;
    const size_t index = nextMessage++;
    // Invalid UTF-8 in a field is replaced, since a strict dump would throw here.
    const std::string hash = HashText(msg.ToJson().dump(-1, ' ', false, Engine::Json::error_handler_t::replace));
    const std::string number = "battle message #" + std::to_string(index + 1);
    if (index >= record.messages.size()) {
        Diverge("frame " + std::to_string(Frame()) + ": " + number + " " + msg.Type +
                " was delivered, but the recorded run had no more");
        return;
    }
    const RecordedMessage& want = record.messages[index];
    if (want.frame == Frame() && want.name == msg.Type && want.hash == hash) return;
    const std::string here = "frame " + std::to_string(Frame()) + ": " + number + " ";
    // The name is compared first, then the fields, then the frame, so a message that is both
    // altered and late is reported as altered.
    if (want.name != msg.Type)
        Diverge(here + "was " + msg.Type + ", the recorded run had " + want.name + " (at frame " + std::to_string(want.frame) + ")");
    else if (want.hash != hash)
        Diverge(here + msg.Type + " carried other fields than in the recorded run");
    else
        Diverge(here + msg.Type + " came here, in the recorded run at frame " + std::to_string(want.frame));
}

std::string ReplayPlayer::CheckEnd(const std::string& summary, const std::string& dataDir) {
    std::string out;
    if (!divergence.empty()) out += "replay diverged at " + divergence + "\n";
    // Leftover messages are reported only without an earlier divergence, because OnMessage stops
    // counting at that point.
    if (divergence.empty() && nextMessage < record.messages.size()) {
        const RecordedMessage& want = record.messages[nextMessage];
        out += "replay diverged at frame " + std::to_string(want.frame) + ": the recorded battle message #" +
               std::to_string(nextMessage + 1) + " " + want.name + " never came\n";
    }
    // Such a record has no summary or file hashes to compare with.
    if (!record.ended) {
        out += "the recorded run has no end (it did not finish): played up to frame " + std::to_string(Frame()) + "\n";
        return out;
    }
    if (summary != record.summary) out += "summary differs; recorded: " + record.summary + "\n";
    const auto files = ReadDataFiles(dataDir);
    for (const auto& [name, hash] : record.endHashes) {
        auto it = files.find(name);
        if (it == files.end()) out += "final data file " + name + " is missing\n";
        else if (HashText(it->second) != hash) out += "final data file " + name + " differs from the recorded run's\n";
    }
    for (const auto& [name, bytes] : files)
        if (!record.endHashes.count(name)) out += "final data file " + name + " was not in the recorded run\n";
    return out;
}

}  // namespace Korvane::Replay
