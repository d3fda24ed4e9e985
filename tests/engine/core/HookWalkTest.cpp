// The per-frame walks skip components whose hooks are the empty base ones and those already started; what
// they still call must be what a walk over every component would: creation order, through removals,
// activation, re-enabling, and components made while a walk runs.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/HeadlessWorld.h"

using namespace Engine;
using Testing::Journal;
using Testing::Recorder;

namespace {

class Silent : public Component {};  // every per-frame hook empty

class HookWalk : public ::testing::Test {
protected:
    Journal journal;  // before the world: its shutdown hooks still write here
    Testing::HeadlessWorld world;
    World& W() { return world.World(); }
    Recorder* Make(const std::string& label, GameObject* parent = nullptr) {
        GameObject* go = W().CreateGameObject(label, parent ? parent->GetTransform() : nullptr);
        go->AddComponent<Silent>();
        return go->AddComponent<Recorder>(&journal, label);
    }
    Journal Frame() {
        journal.clear();
        world.Step();
        return journal;
    }
};

TEST_F(HookWalk, KeepsCreationOrderThroughRemovalsAndLateArrivals) {
    Make("a");
    Recorder* b = Make("b");
    Make("c");
    GameObject* shelf = W().CreateGameObject("shelf");
    shelf->SetActive(false);
    Recorder* never = Make("never", shelf);  // waits for its Start until it goes
    world.Step(2);  // the silent ones are learnt and left out
    W().Destroy(b->GetGameObject());
    W().Destroy(never->GetGameObject());
    world.Step();
    Make("d");
    EXPECT_EQ(Frame(), (Journal{"d.Start", "a.Update", "c.Update", "d.Update", "a.LateUpdate", "c.LateUpdate",
                                "d.LateUpdate"}));
    EXPECT_EQ(Frame(), (Journal{"a.Update", "c.Update", "d.Update", "a.LateUpdate", "c.LateUpdate", "d.LateUpdate"}));
}

TEST_F(HookWalk, AComponentNotStartedForFramesStartsWhenActivatedOrEnabled) {
    GameObject* parent = W().CreateGameObject("parent");
    parent->SetActive(false);
    Recorder* hidden = Make("hidden", parent);
    Recorder* off = Make("off");
    off->SetEnabled(false);
    world.Step(3);
    EXPECT_EQ(hidden->updates, 0);
    EXPECT_EQ(off->updates, 0);
    parent->SetActive(true);
    world.Step();
    off->SetEnabled(true);
    journal.clear();
    world.Step();
    EXPECT_EQ(journal, (Journal{"off.Start", "hidden.Update", "off.Update", "hidden.LateUpdate", "off.LateUpdate"}));
    // Disabled after it started: out of the walks while off, back in when enabled again.
    off->SetEnabled(false);
    EXPECT_EQ(Frame(), (Journal{"hidden.Update", "hidden.LateUpdate"}));
    off->SetEnabled(true);
    EXPECT_EQ(Frame(), (Journal{"hidden.Update", "off.Update", "hidden.LateUpdate", "off.LateUpdate"}));
}

TEST_F(HookWalk, MadeDuringUpdateGetsItsFirstCallsNextFrame) {
    Recorder* maker = Make("maker");
    bool made = false;
    maker->onUpdate = [&](Recorder&) {
        if (made) return;
        made = true;
        Make("late");
    };
    EXPECT_EQ(Frame(), (Journal{"maker.Start", "maker.Update", "late.Awake", "late.OnEnable", "maker.LateUpdate"}));
    EXPECT_EQ(Frame(), (Journal{"late.Start", "maker.Update", "late.Update", "maker.LateUpdate", "late.LateUpdate"}));
}


// Random edits, between frames and late in a frame (after its walks, before its flush, so that some
// components made there are doomed before any walk took them in), and each frame's Update calls against a
// walk over every live component: creation order, only the active, enabled and not doomed.
TEST_F(HookWalk, UpdatesWhatAFullWalkWouldThroughRandomEdits) {
    std::mt19937 rng(7);
    std::vector<std::pair<Ref<Recorder>, std::string>> made;  // creation order
    std::vector<Ref<GameObject>> objects;
    int next = 0, removals = 0;
    const auto anyObject = [&]() -> GameObject* {
        std::vector<GameObject*> live;
        for (auto& ref : objects)
            if (GameObject* go = ref.Get(); go && !go->IsDoomed()) live.push_back(go);
        return live.empty() ? nullptr : live[rng() % live.size()];
    };
    const auto anyRecorder = [&]() -> Recorder* {
        std::vector<Recorder*> live;
        for (auto& [ref, label] : made)
            if (Recorder* r = ref.Get(); r && !r->IsDoomed()) live.push_back(r);
        return live.empty() ? nullptr : live[rng() % live.size()];
    };
    const auto edit = [&] {
        GameObject* some = anyObject();
        const unsigned action = rng() % 6;
        if (action <= 1 || !some) {
            const std::string label = "r" + std::to_string(next++);
            Recorder* r = Make(label, some && rng() % 2 ? some : nullptr);
            objects.emplace_back(r->GetGameObject());
            made.emplace_back(r, label);
        } else if (action == 2) {
            W().Destroy(some);
            ++removals;
        } else if (action == 3) {
            if (Recorder* r = anyRecorder()) {
                W().Destroy(r);
                ++removals;
            }
        } else if (action == 4) {
            some->SetActive(!some->ActiveSelf());
        } else if (Recorder* r = anyRecorder()) {
            r->SetEnabled(!r->Enabled());
        }
    };
    int lateEdits = 0;
    W().AddSystem(FramePhase::Overlay, [&] {
        for (int i = lateEdits; i > 0; --i) edit();
    });
    for (int frame = 0; frame < 400; ++frame) {
        for (int edits = static_cast<int>(rng() % 4); edits > 0; --edits) edit();
        lateEdits = static_cast<int>(rng() % 4);
        Journal expected;
        for (auto& [ref, label] : made)
            if (Recorder* r = ref.Get(); r && !r->IsDoomed() && r->IsActiveAndEnabled())
                expected.push_back(label + ".Update");
        Journal updates;
        for (const std::string& entry : Frame())
            if (entry.ends_with(".Update")) updates.push_back(entry);
        ASSERT_EQ(updates, expected) << "frame " << frame;
    }
    EXPECT_GT(removals, 150);
}

}  // namespace
