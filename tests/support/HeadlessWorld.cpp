/*
 * Runs an engine world by hand for tests. The wrapper keeps its options and its scratch folder
 * while the world is replaced, so a restart loses what was in memory but finds the same files.
 * Stepping by count, by clock time or until a condition holds all comes down to single world
 * steps.
 */
#include "tests/support/HeadlessWorld.h"

#include <atomic>
#include <random>
#include <unistd.h>

namespace Testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    // Process id, counter and random number together keep parallel test runs out of each other's
    // folders.
    const auto base = fs::temp_directory_path() /
                      ("mirelo-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                       std::to_string(rd() % 100000));
    fs::create_directories(base);
    path = base.string();
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error code form does not throw on a failed removal, which would end the process from a
    // destructor.
    fs::remove_all(path, ec);
}

std::string AssetsDir() {
#ifdef MIRELO_TEST_ASSETS_DIR
    return MIRELO_TEST_ASSETS_DIR;
#else
    return {};
#endif
}

std::string FixturesDir() {
#ifdef MIRELO_TEST_FIXTURES_DIR
    return MIRELO_TEST_FIXTURES_DIR;
#else
    return {};
#endif
}

HeadlessWorld::HeadlessWorld(HeadlessWorldOptions o) : options(std::move(o)) { Restart(); }

HeadlessWorld::~HeadlessWorld() { world.reset(); }

void HeadlessWorld::Restart() {
    // The old world must end before the new one starts on the same folder.
    world.reset();
    Engine::WorldConfig config;
    config.fixedDelta = options.fixedDelta;
    config.assetsRoot = options.assetsRoot;
    config.dataDir = dataDir.Path();
    config.seed = options.seed;
    world = std::make_unique<Engine::World>(config);
}

void HeadlessWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) world->Step();
}

void HeadlessWorld::Advance(double seconds) {
    // The small slack stops rounding in the summed frame times from costing an extra frame.
    const double target = world->GetClock().Time() + seconds - 1e-9;
    while (world->GetClock().Time() < target) world->Step();
}

bool HeadlessWorld::StepUntil(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        world->Step();
    }
    // The last step may have made it true; with maxFrames 0 this is the only check.
    return predicate();
}

}  // namespace Testing
