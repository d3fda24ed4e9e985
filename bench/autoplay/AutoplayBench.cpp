// The autoplay over five stages, headless at 60 fixed steps a second, in this process: simulated seconds per
// wall second, frames per second and the peak resident memory. Prints figures; never fails on speed.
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
constexpr int Stages = 5;
constexpr double FixedDt = 1.0 / 60.0;
constexpr long MaxFrames = 60L * 60 * 60;  // an hour of play at most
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

        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        const auto start = std::chrono::steady_clock::now();
        long frames = 0;
        while (frames < MaxFrames && ref && !ref->Finished() && !ref->Failed()) {
            platform->BeginFrame(world);
            world.Step(FixedDt);
            platform->EndFrame(world);
            ++frames;
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!ref || ref->Failed() || !ref->Finished()) {
            std::fprintf(stderr, "autoplay did not finish: %s\n", ref ? ref->Failure().c_str() : "bot gone");
            exitCode = 1;
        } else {
            const double simulated = ref->Stats().SimulatedSeconds;
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            // CPU seconds beside the wall ones: the saves wait for the disk (fsync), which a busy machine
            // stretches far more than the frames themselves.
            auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
            const double cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime) - seconds(before.ru_utime) -
                               seconds(before.ru_stime);
            std::printf("%s\n", ref->SummaryLine().c_str());
            std::printf("autoplay %d stages: %ld frames in %.3f s wall; %.1f simulated s per wall s; %.0f frames per s; "
                        "%.3f s CPU, %.1f simulated s per CPU s; peak memory %.1f MB\n",
                        Stages, frames, wall, simulated / wall, static_cast<double>(frames) / wall, cpu,
                        simulated / cpu, static_cast<double>(usage.ru_maxrss) / 1024.0);
        }
        world.Shutdown();
        platform->Shutdown(world);
    }
    std::filesystem::remove_all(dataDir);
    return exitCode;
}
