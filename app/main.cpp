// mirelo: picks the SDL or the headless platform, finds the content, and runs the frame loop.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/BalanceReport.h"
#include "app/Options.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/BackgroundWork.h"
#include "engine/core/World.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/render/Screen.h"
#include "framework/utils/LIBStringUtil.h"
#include "game/GameModule.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/data/DataCheck.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/ReplayRecorder.h"
#include "game/trace/TraceWriter.h"

#ifndef MIRELO_VERSION
#define MIRELO_VERSION "0.0.0"
#endif
#ifndef MIRELO_INSTALL_ASSETS_DIR
#define MIRELO_INSTALL_ASSETS_DIR ""
#endif
#ifndef MIRELO_RELATIVE_ASSETS_DIR
#define MIRELO_RELATIVE_ASSETS_DIR ""
#endif

namespace {

// The signal that asked the game to quit (SIGTERM, SIGINT), 0 while none did. The handler only sets it: the
// frame loop sees it after the frame and quits as a closed window does, saving on the way out.
volatile std::sig_atomic_t quitSignal = 0;

extern "C" void OnQuitSignal(int signal) { quitSignal = signal; }

void InstallQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND: a second signal while the game saves and quits ends it at once, as the user expects.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGTERM, &action, nullptr);
    // An ignored SIGINT stays ignored: the shell does that for a job started in the background, so that the
    // terminal's Ctrl+C only reaches the one in front.
    struct sigaction previous {};
    if (sigaction(SIGINT, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN) sigaction(SIGINT, &action, nullptr);
}

// The kill test's seam (scripts/kill-test.py): with MIRELO_SAVE_STALL_MS set, every atomic write says so on
// stderr once its temporary file is complete and waits that long before the rename, so that a SIGKILL can land
// inside a save. Nothing sets it in play.
void InstallSaveStall() {
    const char* value = std::getenv("MIRELO_SAVE_STALL_MS");
    const auto ms = value ? LIBStringUtil::ParseInt32(value) : std::nullopt;
    if (!ms || *ms <= 0) return;
    Engine::AtomicFile::SetBeforeRenameHook([pause = *ms](const std::string& temp) {
        std::fprintf(stderr, "mirelo: save stalled before rename: %s\n", temp.c_str());
        std::fflush(stderr);
        std::this_thread::sleep_for(std::chrono::milliseconds(pause));
        return true;
    });
}

// The window bench's seam (bench/window): with MIRELO_REPORT_FIRST_PRESENT set, the moment the first frame was
// shown is printed on stdout in steady-clock nanoseconds (the clock the bench reads too), so that start-up is
// measured up to the picture rather than to the exit. Nothing sets it in play.
void ReportFirstPresent() {
    if (!std::getenv("MIRELO_REPORT_FIRST_PRESENT")) return;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("first present %lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::fflush(stdout);
}

// A record of the run is kept in the data folder unless the setting says 0: the last few, for a bug report.
constexpr const char* kKeepRunsSetting = "replay.keepRuns";
constexpr int kKeepRunsDefault = 3;

std::string MakeTempDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mirelo-replay-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

// One JSON line per stage attempt, for the balance report (and anyone tuning the tables).
bool WriteStageLog(const Korvane::AutoplayBot& bot, const std::string& path) {
    std::string text;
    for (const Korvane::StageAttempt& a : bot.Attempts()) {
        const Engine::Json line{{"stage", a.Stage},        {"won", a.Won},
                                {"turns", a.Turns},        {"shots", a.Shots},
                                {"coins", a.CoinsEarned},  {"diamonds", a.DiamondsEarned},
                                {"rank", a.RankOnArrival}};
        text += line.dump() + "\n";
    }
    return Engine::AtomicFile::Write(path, text);
}

bool LoadStartScene(Engine::World& world, const std::string& scene) {
    if (scene.empty()) return world.LoadSceneNow(0);
    if (auto index = LIBStringUtil::ParseInt32(scene)) return world.LoadSceneNow(*index);
    return world.LoadSceneNow(scene);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto parsed = App::ParseOptions(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "mirelo: %s\n", error.c_str());
        return 2;
    }
    App::Options options = *parsed;
    if (options.help) {
        std::fputs(App::HelpText(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("mirelo %s\n", MIRELO_VERSION);
        return 0;
    }
    Engine::Log::SetLevel(options.verbose ? Engine::LogLevel::Debug : Engine::LogLevel::Info);

    std::vector<std::string> tried;
    const std::string assets =
        Engine::Paths::FindAssets(options.assetsDir, Engine::Paths::ExecutableDir(), MIRELO_RELATIVE_ASSETS_DIR,
                                  MIRELO_INSTALL_ASSETS_DIR, tried);
    if (assets.empty()) {
        std::string places;
        for (auto& t : tried) places += "\n  " + t;
        std::fprintf(stderr, "mirelo: no assets folder (one holding Scenes/Scenes.json) in any of:%s\n", places.c_str());
        return 1;
    }
    if (options.checkData) return Korvane::Config::DataCheck::RunAndReport(assets, stdout);
    if (!options.balanceReport.empty()) return App::RunBalanceReport(options, Engine::Paths::ExecutableDir(), assets);
    if (options.stagesFrom != 1) {
        std::fprintf(stderr, "mirelo: --stages A-B is a range for --balance-report; the autoplay takes --stages N\n");
        return 2;
    }

    // A replay runs as the recorded run was asked to, from its start, in a data folder of its own.
    std::optional<Korvane::Replay::RunRecord> record;
    if (!options.replay.empty()) {
        record = Korvane::Replay::RunRecord::Load(options.replay, error);
        if (!record) {
            std::fprintf(stderr, "mirelo: %s\n", error.c_str());
            return 1;
        }
        const Korvane::Replay::RunHeader& h = record->header;
        if (h.version != MIRELO_VERSION)
            std::fprintf(stderr, "mirelo: replay: recorded by version %s, this is %s\n", h.version.c_str(), MIRELO_VERSION);
        options.seed = h.seed;
        options.fixedDt = h.fixedDt;
        options.autoplay = h.autoplay;
        options.stages = h.stages;
        options.missRate = h.missRate;
        options.scene = h.scene;
        options.frames = -1;
        options.record.clear();
        if (options.dataDir.empty()) {
            options.dataDir = MakeTempDataDir();
            if (options.dataDir.empty()) {
                std::fprintf(stderr, "mirelo: replay: cannot make a temporary data folder\n");
                return 1;
            }
        }
    }

    const std::string dataDir = Engine::Paths::ResolveDataDir(options.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "mirelo: cannot create data folder %s: %s\n", dataDir.c_str(), ec.message().c_str());
        return 1;
    }
    // Never over a player's progress: a replay starts in a folder of its own.
    if (record && !Korvane::Replay::ReadDataFiles(dataDir).empty()) {
        std::fprintf(stderr, "mirelo: replay: the data folder %s already holds progress or settings; give a new or empty one\n",
                     dataDir.c_str());
        return 1;
    }
    if (record && !Korvane::Replay::WriteDataFiles(dataDir, record->header.files, error)) {
        std::fprintf(stderr, "mirelo: replay: %s\n", error.c_str());
        return 1;
    }
    // What the run starts from, read before the world reads (and may write) it.
    Korvane::Replay::RunHeader runStart;
    if (!record) runStart.files = Korvane::Replay::ReadDataFiles(dataDir);
    // Before the log file: a second game must not move the first one's log aside.
    Engine::DataFolderLock dataLock;
    std::string lockError;
    switch (dataLock.Acquire(dataDir, lockError)) {
        case Engine::DataFolderLock::Result::Acquired: break;
        case Engine::DataFolderLock::Result::HeldByAnother:
            std::fprintf(stderr, "mirelo: %s\n", lockError.c_str());
            return 1;
        case Engine::DataFolderLock::Result::Failed:
            // A read-only folder still plays (its saves fail and say so); only a second game is refused.
            Engine::Log::Warning("Playing without the data-folder lock: " + lockError);
            break;
    }
    if (const std::string logFile = (std::filesystem::path(dataDir) / "mirelo.log").string(); !Engine::Log::OpenFile(logFile))
        Engine::Log::Warning("Cannot write the log file " + logFile + ": logging to stderr only");
    InstallSaveStall();

    if (options.headless) {
        // A replay keeps the recorded run's clock: real frame times come from the record.
        if (options.fixedDt <= 0 && !record) options.fixedDt = 1.0 / 60.0;
        // The autoplay runs until its stages are played (or it fails), a replay to the recorded end; a bare
        // headless run draws one frame.
        if (options.frames < 0 && !options.autoplay && !record) options.frames = 1;
    }

    Engine::PlatformConfig platformConfig;
    platformConfig.headless = options.headless;
    platformConfig.windowWidth = options.windowWidth;
    platformConfig.windowHeight = options.windowHeight;
    platformConfig.fullscreen = options.fullscreen;
    platformConfig.renderer = Engine::ParseWindowRenderer(options.renderer).value_or(Engine::WindowRenderer::Auto);
    platformConfig.screenshotPath = options.screenshot;
    platformConfig.iconPath = (std::filesystem::path(assets) / "Icon" / "mirelo.png").string();
    auto platform = options.headless ? Engine::MakeHeadlessPlatform(platformConfig) : Engine::MakeSdlPlatform(platformConfig);

    Engine::WorldConfig worldConfig;
    worldConfig.fixedDelta = options.fixedDt;
    worldConfig.assetsRoot = assets;
    worldConfig.dataDir = dataDir;
    worldConfig.seed = options.seed;
    Engine::World world(worldConfig);
    Korvane::RegisterGameComponents();
    Korvane::InstallGame(world);
    if (!platform->Init(world)) return 1;
    Engine::AudioSystem& audio = Engine::AudioSystem::For(world);
    // The device opens while the first frame is made: without a sound card, finding that out took up to a
    // third of the window's start.
    audio.UseOutput(options.headless || options.disableSound ? Engine::AudioOutput::Silent
                                                             : Engine::AudioOutput::DeviceInBackground);
    if (options.disableSound) audio.DisableBus(Engine::AudioBus::Effects);
    if (options.disableSound || options.disableMusic) audio.DisableBus(Engine::AudioBus::Music);

    // Declared after the world, so it goes first and its flush hook never outlives the world.
    std::unique_ptr<Korvane::TraceWriter> trace;
    if (!options.trace.empty()) {
        trace = std::make_unique<Korvane::TraceWriter>(world, options.trace);
        if (!trace->IsOpen()) {
            std::fprintf(stderr, "mirelo: cannot write the trace file %s\n", options.trace.c_str());
            platform->Shutdown(world);
            return 1;
        }
    }

    // Declared after the trace, so it goes first and gives the bus's hook back to it.
    std::unique_ptr<Korvane::Replay::ReplayRecorder> recorder;
    std::unique_ptr<Korvane::Replay::ReplayPlayer> player;
    const bool watched = record ? record->header.watched : options.autoplay || !options.record.empty();
    if (record) {
        player = std::make_unique<Korvane::Replay::ReplayPlayer>(world, std::move(*record), options.headless);
        record.reset();
        Korvane::Replay::MakeWatcher(world, nullptr);
        std::fprintf(stderr, "mirelo: replaying %s into the data folder %s\n", options.replay.c_str(), dataDir.c_str());
    } else {
        std::string recordPath = options.record;
        const int keep = world.Settings().GetInt(kKeepRunsSetting, kKeepRunsDefault);
        if (recordPath.empty() && keep > 0) recordPath = Korvane::Replay::RotateKeptRecords(dataDir, keep);
        if (!recordPath.empty()) {
            runStart.version = MIRELO_VERSION;
            runStart.seed = options.seed;
            runStart.fixedDt = options.fixedDt;
            runStart.autoplay = options.autoplay;
            runStart.watched = watched;
            runStart.stages = options.stages;
            runStart.missRate = options.missRate;
            runStart.scene = options.scene;
            runStart.screenWidth = Engine::Screen::Width();
            runStart.screenHeight = Engine::Screen::Height();
            recorder = std::make_unique<Korvane::Replay::ReplayRecorder>(world, recordPath, runStart);
            if (!recorder->IsOpen()) {
                std::fprintf(stderr, "mirelo: cannot write the record %s\n", recordPath.c_str());
                if (!options.record.empty()) {
                    platform->Shutdown(world);
                    return 1;
                }
                recorder.reset();
            } else {
                Korvane::Replay::MakeWatcher(world, recorder.get());
            }
        }
    }

    Engine::Log::Debug("Assets: " + assets + "; data: " + dataDir);
    Engine::Ref<Korvane::AutoplayBot> bot;
    if (watched) {
        // Made before the first scene and kept across loads: it watches the whole run, boot included.
        Engine::GameObject* go = world.CreateGameObject("Autoplay");
        world.DontDestroyOnLoad(go);
        auto* b = go->AddComponent<Korvane::AutoplayBot>();
        b->Stages = options.stages;
        b->MissRate = static_cast<float>(options.missRate);
        b->Play = options.autoplay;  // else a person plays and the bot only counts
        b->BuyLevels = !options.noLevelups;
        if (options.noReforge) b->RerollEvery = 0;
        bot = b;
    }
    if (!LoadStartScene(world, options.scene)) {
        if (!options.scene.empty()) {
            const auto names = world.SceneNames();
            std::string list;
            for (const auto& n : names) list += (list.empty() ? "" : ", ") + n;
            std::fprintf(stderr, "mirelo: cannot start in scene \"%s\"; the scenes are %s (or their index, 0 to %zu)\n",
                         options.scene.c_str(), list.c_str(), names.empty() ? size_t{0} : names.size() - 1);
        }
        platform->Shutdown(world);
        if (watched) std::fprintf(stderr, "mirelo: autoplay: the start scene did not load\n");
        return 1;
    }

    // After the platform's start-up, which may install handlers of its own (SDL turns SIGINT into a quit event).
    InstallQuitSignals();
    bool played = false;
    bool signalled = false;
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        double dt = platform->FrameSeconds();
        platform->BeginFrame(world);
        if (player) dt = player->BeforeFrame(dt);
        if (recorder) recorder->BeforeFrame(dt);
        world.Step(dt);
        platform->EndFrame(world);
        if (frame == 0) ReportFirstPresent();
        // The frame's info lines reach the log file together (warnings and errors went at once).
        Engine::Log::Flush();
        if (world.QuitRequested()) break;
        if (quitSignal != 0) {
            Engine::Log::Info(std::string("mirelo: quitting on ") + (quitSignal == SIGINT ? "SIGINT" : "SIGTERM"));
            signalled = true;
            break;
        }
        if (player) {
            // A replay plays the recorded frames, however its bot fares, and stops where it parts from them.
            if (player->Done() || player->Diverged()) {
                played = true;
                break;
            }
        } else if (watched && (!bot || bot->Failed() || bot->Finished())) {
            played = true;
            break;
        }
    }
    int exitCode = 0;
    std::string summary;
    if (watched) {
        Korvane::AutoplayBot* b = bot.Get();
        if (!b) {
            std::fprintf(stderr, "mirelo: autoplay: the bot was destroyed\n");
            exitCode = 1;
        } else {
            summary = b->SummaryLine();
            std::printf("%s\n", summary.c_str());
            std::fflush(stdout);
            if (b->Failed()) {
                std::fprintf(stderr, "mirelo: autoplay failed: %s\n", b->Failure().c_str());
                exitCode = 1;
            } else if (!played && !b->Finished() && !signalled) {
                std::fprintf(stderr, "mirelo: autoplay stopped after %d of %d stages\n", b->Stats().StagesCleared,
                             b->Stages);
                exitCode = options.headless ? 1 : 0;  // closing the window is the watcher's choice
            }
        }
    }
    // A headless autoplay ends in a few tens of milliseconds: an answer it asked for (the time service's clock)
    // is let in before the run ends, in one more frame, so what the run logs and stores does not depend on
    // how fast this machine is. The request's own time-out bounds the wait.
    if (played && options.headless && Engine::Background::Running() > 0 &&
        Engine::Background::WaitIdle(std::chrono::milliseconds(5000))) {
        const double dt = platform->FrameSeconds();
        platform->BeginFrame(world);
        world.Step(dt);
        platform->EndFrame(world);
        Engine::Log::Flush();
    }
    if (Korvane::AutoplayBot* b = bot.Get(); b && !options.stageLog.empty() && !WriteStageLog(*b, options.stageLog)) {
        std::fprintf(stderr, "mirelo: cannot write the stage log %s\n", options.stageLog.c_str());
        exitCode = 1;
    }
    Engine::Log::Info("Audio: " + std::to_string(audio.VoicesStarted(Engine::AudioBus::Effects)) + " effects and " +
                      std::to_string(audio.VoicesStarted(Engine::AudioBus::Music)) + " music voices started");
    platform->FinishRun(world);
    world.Shutdown();
    if (recorder) recorder->Finish(summary, dataDir);
    if (player) {
        const std::string differences = player->CheckEnd(summary, dataDir);
        if (!differences.empty()) {
            std::fprintf(stderr, "mirelo: %s", differences.c_str());
            exitCode = 1;
        } else {
            std::fprintf(stderr, "mirelo: replay matched the record: %llu frames, the same battle messages and final data files\n",
                         static_cast<unsigned long long>(world.GetClock().FrameCount()));
        }
        // The record's own failure (an autoplay that stalled) is its story, not the replay's.
        if (differences.empty()) exitCode = 0;
    }
    recorder.reset();
    player.reset();
    platform->Shutdown(world);
    return exitCode;
}
