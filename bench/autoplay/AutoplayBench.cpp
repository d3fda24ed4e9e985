// The autoplay headless at 60 fixed steps a second, in this process: simulated seconds per wall second over
// the first five stages (the first loads of every screen, sprite and glyph among them) and, the steady state,
// over the twenty after them; frames per second and the peak resident memory. Prints figures; never fails on
// speed.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/GameModule.h"
#include "game/autoplay/AutoplayBot.h"

namespace {
constexpr int FirstStages = 5;
constexpr int Stages = 25;
constexpr double FixedDt = 1.0 / 60.0;
constexpr long MaxFrames = 60L * 60 * 60 * 4;  // four hours of play at most

double Seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

/// Where the run stood at a moment: for the rates between two of them.
struct Mark {
    double wall = 0, cpu = 0, simulated = 0;
    long frames = 0;
};
}  // namespace

int main() {
    Engine::Log::SetLevel(Engine::LogLevel::Warning);
    const std::string dataDir = (std::filesystem::temp_directory_path() / "mirelo-bench-autoplay").string();
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);

    Engine::PlatformConfig platformConfig;
    platformConfig.headless = true;
    auto platform = Engine::MakeHeadlessPlatform(platformConfig);
    Engine::WorldConfig config;
    config.fixedDelta = FixedDt;
    config.assetsRoot = MIRELO_BENCH_ASSETS_DIR;
    config.dataDir = dataDir;
    config.seed = 7;
    int exitCode = 0;
    {
        Engine::World world(config);
        Korvane::RegisterGameComponents();
        Korvane::InstallGame(world);
        if (!platform->Init(world)) return 1;
        Engine::AudioSystem::For(world).UseOutput(Engine::AudioOutput::Silent);
        Engine::GameObject* go = world.CreateGameObject("Autoplay");
        world.DontDestroyOnLoad(go);
        auto* bot = go->AddComponent<Korvane::AutoplayBot>();
        bot->Stages = Stages;
        Engine::Ref<Korvane::AutoplayBot> ref(bot);
        if (!world.LoadSceneNow(0)) return 1;

        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = CpuSeconds();
        auto markNow = [&](long frames) {
            return Mark{std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                        CpuSeconds() - cpuStart, ref ? ref->Stats().SimulatedSeconds : 0.0, frames};
        };
        long frames = 0;
        Mark first;
        bool firstTaken = false;
        while (frames < MaxFrames && ref && !ref->Finished() && !ref->Failed()) {
            platform->BeginFrame(world);
            world.Step(FixedDt);
            platform->EndFrame(world);
            ++frames;
            if (!firstTaken && ref && ref->Stats().StagesCleared >= FirstStages) {
                first = markNow(frames);
                firstTaken = true;
            }
        }
        const Mark end = markNow(frames);
        if (!ref || ref->Failed() || !ref->Finished() || !firstTaken) {
            std::fprintf(stderr, "autoplay did not finish: %s\n", ref ? ref->Failure().c_str() : "bot gone");
            exitCode = 1;
        } else {
            // CPU seconds beside the wall ones: the saves wait for the disk (fsync), which a busy machine
            // stretches far more than the frames themselves.
            auto print = [](const std::string& what, const Mark& from, const Mark& to) {
                const double wall = to.wall - from.wall, cpu = to.cpu - from.cpu, simulated = to.simulated - from.simulated;
                std::printf("autoplay %s: %ld frames in %.3f s wall; %.1f simulated s per wall s; %.0f frames per s; "
                            "%.3f s CPU, %.1f simulated s per CPU s\n",
                            what.c_str(), to.frames - from.frames, wall, simulated / wall, double(to.frames - from.frames) / wall, cpu,
                            simulated / cpu);
            };
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            std::printf("%s\n", ref->SummaryLine().c_str());
            print("stages 1-" + std::to_string(FirstStages), Mark{}, first);
            print("stages " + std::to_string(FirstStages + 1) + "-" + std::to_string(Stages) + " (steady state)", first, end);
            std::printf("peak memory %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
        }
        world.Shutdown();
        platform->Shutdown(world);
    }
    std::filesystem::remove_all(dataDir);
    return exitCode;
}
