// The --trace writer: one JSON line per delivered battle message and UI event, in the documented field order,
// flushed every frame, and silent again once the writer is gone.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/UiViewControllerCenter.h"
#include "game/bullets/BulletInfo.h"
#include "game/events/BattleBus.h"
#include "game/events/BattleEvents.h"
#include "game/events/EventManager.h"
#include "game/trace/TraceWriter.h"
#include "game/ui/UiEvents.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace Korvane;
using UIFrameWork::UiEventArgs;
using UIFrameWork::UiSingleton;
using UIFrameWork::UiViewControllerCenter;

class TraceWriterTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        path = world.DataDir() + "/trace.jsonl";
        center = UiSingleton<UiViewControllerCenter>::Create();
        EventManager::Instance();  // the bus exists before the frames start, as in the game
    }
    void TearDown() override { UiSingleton<UiViewControllerCenter>::Destroy(); }

    std::vector<std::string> Lines() const {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    std::string path;
    UiViewControllerCenter* center = nullptr;
};

TEST_F(TraceWriterTest, WritesEachDeliveryAsOneLineInTheDocumentedFormAndFlushesEveryFrame) {
    auto trace = std::make_unique<TraceWriter>(W(), path);
    ASSERT_TRUE(trace->IsOpen());
    world.Step(2);  // frames 1 and 2: nothing posted yet

    // Nobody listens to either kind: they are traced all the same, as the queues take them.
    PostBattleMessage<BulletAllDiedEvent>(true);
    PostBattleMessage<MonsterTurnStartEvent>();
    UiEvents::CpModify.RaiseOn(*center, 3);
    center->TriggerUiEvent("battle.pair", UIFrameWork::UiIntFlag{2, true});
    std::vector<int32_t> ids{7, 9};
    UiEvents::BattleBulletActive.RaiseOn(*center, ids);
    world.Step();  // frame 3, at 3/60 s

    // Read while the writer is still open: the frame's lines are already on disk.
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 5u);
    std::vector<std::string> battle, ui;
    for (const std::string& l : lines) (l.find("\"kind\":\"battle\"") != std::string::npos ? battle : ui).push_back(l);
    EXPECT_EQ(battle, (std::vector<std::string>{
        R"({"t":0.05,"frame":3,"kind":"battle","name":"BulletAllDiedEvent","payload":{"Type":"BulletAllDiedEvent","Hit":true},"mode":0})",
        R"({"t":0.05,"frame":3,"kind":"battle","name":"MonsterTurnStartEvent","payload":{"Type":"MonsterTurnStartEvent"},"mode":0})"}));
    EXPECT_EQ(ui, (std::vector<std::string>{
        R"({"t":0.05,"frame":3,"kind":"ui","name":"cp.modify","payload":3,"mode":0})",
        R"({"t":0.05,"frame":3,"kind":"ui","name":"battle.pair","payload":[2,true],"mode":0})",
        R"({"t":0.05,"frame":3,"kind":"ui","name":"battle.bulletActive","payload":[7,9],"mode":0})"}));
    EXPECT_EQ(trace->LinesWritten(), 5u);

    // Gone: the hooks are given back, and later deliveries are not written anywhere.
    trace.reset();
    PostBattleMessage<MonsterTurnStartEvent>();
    UiEvents::CpModify.RaiseOn(*center, 4);
    world.Step();
    EXPECT_EQ(Lines().size(), 5u);
}

TEST_F(TraceWriterTest, ARecordPayloadIsWrittenAsItsTypeName) {
    TraceWriter trace(W(), path);
    auto record = std::make_shared<BulletInfo>();
    center->TriggerUiEvent("reforge.open", UiEventArgs::Record(record));
    center->TriggerUiEvent("empty.record", UiEventArgs::Record(static_cast<BulletInfo*>(nullptr)));
    world.Step();
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(R"("name":"reforge.open","payload":{"record":"BulletInfo"})"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(R"("name":"empty.record","payload":null)"), std::string::npos) << lines[1];
}

TEST_F(TraceWriterTest, AFileThatCannotBeOpenedIsReportedAndLeavesTheHooksAlone) {
    TraceWriter good(W(), path);
    {
        TraceWriter bad(W(), world.DataDir() + "/no-such-folder/trace.jsonl");
        EXPECT_FALSE(bad.IsOpen());
    }
    PostBattleMessage<MonsterTurnStartEvent>();
    world.Step();
    EXPECT_EQ(Lines().size(), 1u) << "the writer that opened still traces";
}

}  // namespace
