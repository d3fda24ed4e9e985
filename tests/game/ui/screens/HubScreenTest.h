#pragma once
// A world for the screens the home overlay's improve hub opens (level-up, reforge), on the shipped tables:
// the game's UI root over two screen canvases, the player as loaded, and the hub's event handled as the home
// controller handles it, with the steps their tests share (post, tap, read the save back).
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Task.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "framework/core/UIRoot.h"
#include "framework/core/UiEventKey.h"
#include "framework/core/UiHandlerSet.h"
#include "game/GameModule.h"
#include "game/data/DataCache.h"
#include "game/data/JsonRecorder.h"
#include "game/interface/BattleUi.h"
#include "tests/support/Canvases.h"
#include "tests/support/HeadlessWorld.h"

namespace UiTesting {

class HubScreenTest : public ::testing::Test {
protected:
    using NoPayloadKey = Korvane::UIFrameWork::UiEventKey<Korvane::UIFrameWork::NoPayload>;

    HubScreenTest() {
        Korvane::RegisterGameComponents();
        Testing::MakeScreenCanvas(W(), "UICanvas", 0);
        Testing::MakeUpperCanvas(W());
        Data().LoadData();
    }
    ~HubScreenTest() override {
        enter.Clear();
        Korvane::UIFrameWork::UIRoot::Release();
        Korvane::BattleUi::Reset();
    }

    /// Makes the UI root and handles key with enter, as the home overlay's handler named label does. Called once
    /// the test's player is in place.
    void StartUi(const NoPayloadKey& key, Engine::Task<> (*enterScreen)(), const char* label) {
        namespace UIF = Korvane::UIFrameWork;
        UIF::UIRoot::Init();
        enter.Register(key, UIF::UiEventHandler([enterScreen](const UIF::UiEventArgs&) { return enterScreen(); }, label));
    }

    Engine::World& W() { return world.World(); }
    Korvane::DataCache& Data() { return *Korvane::DataCache::Instance(); }
    Korvane::PlayerInfo& Player() { return Data().PlayerInfo; }

    /// Posts an event with no payload and lets the queue deliver it.
    void Post(const NoPayloadKey& key, int times = 1) {
        for (int i = 0; i < times; ++i) key.Raise();
        world.Step(2);
    }
    /// Taps the centre of go as a finger would, when it is shown; false when it is not.
    bool Tap(Engine::GameObject* go) {
        auto centre = go && go->ActiveInHierarchy() ? Engine::ScriptedInput::CentreOf(go) : std::nullopt;
        if (!centre) return false;
        Engine::ScriptedInput(W()).Tap(*centre);
        world.Step(2);
        return true;
    }
    /// The progress file as written (the writer thread done), read back from the data folder.
    Engine::Json Saved() {
        Data().FinishSaves();
        auto json = Korvane::JsonRecorder::LoadJson(Data().FileName());
        EXPECT_TRUE(json.has_value());
        return json.value_or(Engine::Json::object());
    }
    static bool Live(Engine::Button* b) { return b && b->IsInteractable(); }

    Testing::HeadlessWorld world;
    Korvane::UIFrameWork::UiHandlerSet enter;
};

}  // namespace UiTesting
