#pragma once
/// The headless world every test stands on: a fixed clock, a temporary data folder, a captured log, and the
/// build's content folder. Advance it by frames or by seconds.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Testing {

/// A temporary folder removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path; }
    std::string File(const std::string& name) const { return (std::filesystem::path(path) / name).string(); }

private:
    std::string path;
};

/// The build's assets folder (MIRELO_TEST_ASSETS_DIR, set by CMake).
std::string AssetsDir();
/// The source tree's tests/fixtures folder, for tests that bring their own small content.
std::string FixturesDir();

struct HeadlessWorldOptions {
    double fixedDelta = 1.0 / 60.0;
    std::string assetsRoot = AssetsDir();
    uint64_t seed = 12345;
};

class HeadlessWorld {
public:
    explicit HeadlessWorld(HeadlessWorldOptions options = {});
    ~HeadlessWorld();

    Engine::World& World() { return *world; }
    const std::string& DataDir() const { return dataDir.Path(); }
    Engine::LogCapture& Log() { return log; }

    void Step(int frames = 1);
    /// Steps whole frames until at least seconds of frame time have passed.
    void Advance(double seconds);
    /// Steps until the predicate holds or maxFrames ran; returns whether it held.
    bool StepUntil(const std::function<bool()>& predicate, int maxFrames = 10000);

    /// Throws the world away and makes a new one on the same data folder (a restart of the game).
    void Restart();

private:
    HeadlessWorldOptions options;
    TempDir dataDir;
    Engine::LogCapture log;
    std::unique_ptr<Engine::World> world;
};

/// gtest fixture wrapper: `class MyTest : public Testing::WorldTest {}` gives `world` and `W()`.
class WorldTest : public ::testing::Test {
protected:
    HeadlessWorld world;
    Engine::World& W() { return world.World(); }
};

}  // namespace Testing
