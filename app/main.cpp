// mirelo: picks the SDL or the headless platform, finds the content, and runs the frame loop.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/Options.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Platform.h"
#include "framework/utils/LIBStringUtil.h"
#include "game/GameModule.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/data/DataCheck.h"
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

    const std::string dataDir = Engine::Paths::ResolveDataDir(options.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "mirelo: cannot create data folder %s: %s\n", dataDir.c_str(), ec.message().c_str());
        return 1;
    }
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
        if (options.fixedDt <= 0) options.fixedDt = 1.0 / 60.0;
        // The autoplay runs until its stages are played (or it fails); a bare headless run draws one frame.
        if (options.frames < 0 && !options.autoplay) options.frames = 1;
    }

    Engine::PlatformConfig platformConfig;
    platformConfig.headless = options.headless;
    platformConfig.windowWidth = options.windowWidth;
    platformConfig.windowHeight = options.windowHeight;
    platformConfig.fullscreen = options.fullscreen;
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
    Engine::AudioSystem::For(world).UseOutput(options.headless ? Engine::AudioOutput::Silent : Engine::AudioOutput::Device);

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

    Engine::Log::Debug("Assets: " + assets + "; data: " + dataDir);
    Engine::Ref<Korvane::AutoplayBot> bot;
    if (options.autoplay) {
        // Made before the first scene and kept across loads: it watches the whole run, boot included.
        Engine::GameObject* go = world.CreateGameObject("Autoplay");
        world.DontDestroyOnLoad(go);
        auto* b = go->AddComponent<Korvane::AutoplayBot>();
        b->Stages = options.stages;
        b->MissRate = static_cast<float>(options.missRate);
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
        if (options.autoplay) std::fprintf(stderr, "mirelo: autoplay: the start scene did not load\n");
        return 1;
    }

    // After the platform's start-up, which may install handlers of its own (SDL turns SIGINT into a quit event).
    InstallQuitSignals();
    bool played = false;
    bool signalled = false;
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        const double dt = platform->FrameSeconds();
        platform->BeginFrame(world);
        world.Step(dt);
        platform->EndFrame(world);
        // The frame's info lines reach the log file together (warnings and errors went at once).
        Engine::Log::Flush();
        if (world.QuitRequested()) break;
        if (quitSignal != 0) {
            Engine::Log::Info(std::string("mirelo: quitting on ") + (quitSignal == SIGINT ? "SIGINT" : "SIGTERM"));
            signalled = true;
            break;
        }
        if (options.autoplay && (!bot || bot->Failed() || bot->Finished())) {
            played = true;
            break;
        }
    }
    int exitCode = 0;
    if (options.autoplay) {
        Korvane::AutoplayBot* b = bot.Get();
        if (!b) {
            std::fprintf(stderr, "mirelo: autoplay: the bot was destroyed\n");
            exitCode = 1;
        } else {
            std::printf("%s\n", b->SummaryLine().c_str());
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
    platform->FinishRun(world);
    world.Shutdown();
    platform->Shutdown(world);
    return exitCode;
}
