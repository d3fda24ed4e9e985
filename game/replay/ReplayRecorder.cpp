/*
 * Writes a run's events as JSON lines while the world runs. The constructor writes the header and
 * puts its hooks in place, the hooks and BeforeFrame append lines as things happen, and Detach
 * takes the hooks out again. What the coming step will consume is stamped Frame() + 1, what
 * happens during a step Frame(). Finish detaches before it writes the end line.
 */
#include "game/replay/ReplayRecorder.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIRuntime.h"

namespace Korvane::Replay {

namespace {

class ReplayWatcher final : public Engine::Component {
public:
    // Not owned. While it is null, focus and pause changes are heard but written nowhere.
    ReplayRecorder* Recorder = nullptr;

protected:
    void OnApplicationFocus(bool focused) override {
        if (Recorder) Recorder->Notice("focus", focused);
    }
    void OnApplicationPause(bool paused) override {
        if (Recorder) Recorder->Notice("pause", paused);
    }
};

}  // namespace

Engine::GameObject* MakeWatcher(Engine::World& world, ReplayRecorder* recorder) {
    Engine::GameObject* go = world.CreateGameObject("ReplayWatcher");
    world.DontDestroyOnLoad(go);
    go->AddComponent<ReplayWatcher>()->Recorder = recorder;
    return go;
}

ReplayRecorder::ReplayRecorder(Engine::World& w, const std::string& p, const RunHeader& header)
    : world(w), path(p), out(p, std::ios::binary | std::ios::trunc) {
    // With no file, attached stays false: nothing is hooked, and BeforeFrame and Notice do
    // nothing.
    if (!out.is_open()) return;
    fixedStep = header.fixedDt > 0;
    screenWidth = header.screenWidth;
    screenHeight = header.screenHeight;
    Line(HeaderToJson(header));
    OutsideAnswers::Install(this);
    // Read before our own observer replaces it, since the lambda passes messages on to it and
    // Detach puts it back.
    passOn = EventManager::CurrentDeliveryObserver();
    EventManager::SetDeliveryObserver([this](const EventMessage& msg) {
        Line({{"f", Frame()}, {"msg", msg.Type}, {"h", HashText(msg.ToJson().dump(-1, ' ', false, Engine::Json::error_handler_t::replace))}});
        if (passOn) passOn(msg);
    });
    attached = true;
    out.flush();
}

ReplayRecorder::~ReplayRecorder() { Detach(); }

void ReplayRecorder::Detach() {
    // Finish and the destructor both come here; the flag keeps the second call from undoing hooks
    // installed since the first.
    if (!attached) return;
    attached = false;
    OutsideAnswers::Install(nullptr);
    EventManager::SetDeliveryObserver(passOn);
    if (Engine::UIRuntime* ui = Engine::UIRuntime::Find(world); ui && hooked) ui->SetBatchHook(nullptr);
    hooked = false;
    out.flush();
}

void ReplayRecorder::Line(const Engine::Json& line) {
    // Dumped without indentation, with line breaks inside strings escaped, so each object stays on
    // one line. Invalid UTF-8 is replaced instead of throwing.
    out << line.dump(-1, ' ', false, Engine::Json::error_handler_t::replace) << '\n';
}

void ReplayRecorder::BeforeFrame(double seconds) {
    if (!attached) return;
    // The clock has not advanced yet: if it reads 41, these lines belong to frame 42.
    const uint64_t next = Frame() + 1;
    if (!fixedStep) Line({{"f", next}, {"dt", seconds}});
    if (Engine::Screen::Width() != screenWidth || Engine::Screen::Height() != screenHeight) {
        screenWidth = Engine::Screen::Width();
        screenHeight = Engine::Screen::Height();
        Line({{"f", next}, {"screen", Engine::Json::array({screenWidth, screenHeight})}});
    }
    // The UI runtime comes with the first canvas; its samples are taken from then on.
    if (!hooked)
        if (Engine::UIRuntime* ui = Engine::UIRuntime::Find(world)) {
            // Runs during the step, so it stamps the current frame. It reads the member
            // screenWidth, which the check above has already brought up to date for this frame.
            ui->SetBatchHook([this](std::vector<Engine::PointerInput>& batch) {
                for (const Engine::PointerInput& p : batch) Line({{"f", Frame()}, {"in", PointerToJson(p, screenWidth)}});
            });
            hooked = true;
        }
    out.flush();
}

void ReplayRecorder::Notice(const char* what, bool value) {
    // The platform reports these before the frame's step, so they take effect in the next frame.
    if (attached) Line({{"f", Frame() + 1}, {what, value}});
}

void ReplayRecorder::Note(const std::string& kind, const Engine::Json& value) {
    Line({{"f", Frame()}, {"answer", kind}, {"v", value}});
}

void ReplayRecorder::Finish(const std::string& summary, const std::string& dataDir) {
    const uint64_t frames = Frame();
    Detach();
    Engine::Json hashes = Engine::Json::object();
    // Hashes the files as they are on disk now, so a save made after this call would not match the
    // record.
    for (const auto& [name, bytes] : ReadDataFiles(dataDir)) hashes[name] = HashText(bytes);
    Line({{"end", {{"frames", frames}, {"summary", summary}, {"files", hashes}}}});
    out.flush();
}

}  // namespace Korvane::Replay
