/*
 * Gives progress store tests a running world, raw access to the save file and a list of raised
 * events. The fixture starts the world on the fixture assets and installs its event recorder; Load
 * then loads the store, and Reload restarts the world first. Between those calls a test can
 * replace or damage the save through the file helpers, which bypass the store.
 */
#pragma once
// A headless world on the small fixture tables of tests/fixtures/data, with the UI events the progress
// store raises recorded instead of queued.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/IViewEventCenter.h"
#include "framework/core/UIComponentProvider.h"
#include "game/data/DataCache.h"
#include "game/data/JsonRecorder.h"
#include "tests/support/HeadlessWorld.h"

namespace DataTesting {

struct RecordedEvent {
    std::string name;
    std::optional<int> value;
    bool operator==(const RecordedEvent&) const = default;
};

class RecordingEventCenter : public Korvane::UIFrameWork::IViewEventCenter {
public:
    // Handlers are dropped, so triggering an event only records it.
    void RegisterUiEventHandler(const std::string&, Korvane::UIFrameWork::UiEventHandler) override {}
    void UnRegisterUiEventHandler(const std::string&, Korvane::UIFrameWork::UiEventHandler) override {}
    void TriggerUiEvent(const std::string& eventKey, Korvane::UIFrameWork::UiEventArgs arg) override {
        const auto* v = arg.TryGet<int32_t>();
        // Only an int32_t argument is kept; another type records the same as no argument.
        events.push_back({eventKey, v ? std::optional<int>(*v) : std::nullopt});
    }
    std::vector<RecordedEvent> events;
};

inline std::string FixtureAssets() { return Testing::FixturesDir() + "/data/assets"; }

inline std::string ReadFile(const std::string& path) {
    // Binary mode keeps the bytes exact, and a file that cannot be opened reads as an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // An existing file is truncated in place, not replaced, so it keeps its inode.
    std::ofstream(path, std::ios::binary) << bytes;
}

class DataTest : public ::testing::Test {
protected:
    DataTest() : world(Options()) { Korvane::UIFrameWork::UIComponentProvider::SetViewEventCenter(&events); }
    ~DataTest() override { Korvane::UIFrameWork::UIComponentProvider::SetViewEventCenter(nullptr); }

    static Testing::HeadlessWorldOptions Options() {
        Testing::HeadlessWorldOptions o;
        o.assetsRoot = FixtureAssets();
        return o;
    }
    std::string SavePath() const { return world.DataDir() + "/Infos/PlayerInfo.json"; }
    /// The originals kept beside the progress file ("PlayerInfo.json.broken-..."), in name order.
    std::vector<std::string> BrokenCopies() const {
        std::vector<std::string> found;
        // With the error code, a missing folder yields an empty list instead of an exception.
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(world.DataDir() + "/Infos", ec))
            if (e.path().filename().string().rfind("PlayerInfo.json.broken-", 0) == 0) found.push_back(e.path().string());
        std::sort(found.begin(), found.end());
        return found;
    }
    void RemoveBrokenCopies() const {
        for (const auto& old : BrokenCopies()) std::filesystem::remove(old);
    }
    void WriteSave(const std::string& json) { WriteFile(SavePath(), json); }
    /// The store after a start-up load in the current world.
    Korvane::DataCache& Load() {
        auto* cache = Korvane::DataCache::Instance();
        cache->LoadData();
        // Drops events raised by loading, so tests see only what follows.
        events.events.clear();
        return *cache;
    }
    /// A restart of the game on the same data folder, then a load.
    Korvane::DataCache& Reload() {
        world.Restart();
        return Load();
    }

    // Declared before the world, so the recorder is destroyed after it.
    RecordingEventCenter events;
    Testing::HeadlessWorld world;
};

}  // namespace DataTesting
