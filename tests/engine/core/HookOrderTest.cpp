/*
 * Checks when component hooks run, relative to each other and to the frame. Awake and OnEnable run
 * inside AddComponent if the object is active, or else wait for its activation; Start, Update and
 * LateUpdate run inside world.Step(). Recorder components write each hook into a shared journal,
 * which the tests compare as an exact list. Trees built from JSON templates hold their creation
 * hooks back until the whole tree exists. The last tests leave components aside and check the
 * world's frame systems, by phase and by order of adding.
 */
#include <gtest/gtest.h>

#include "engine/content/Template.h"
#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/HeadlessWorld.h"

using namespace Engine;
using Testing::Journal;
using Testing::Recorder;

namespace {

// Looks up a sibling and a child by path in its creation hook: only works if the whole tree exists by then.
class PathFinder : public Component {
public:
    bool foundChild = false, foundSibling = false;
    std::string fieldValue;
    // Takes the label from the component's JSON entry, falling back to an empty text if there is
    // none, so the test can see that the fields arrived.
    void Deserialize(const Json& fields, TemplateContext& context) override {
        Component::Deserialize(fields, context);
        fieldValue = fields.value("label", std::string());
    }

protected:
    // Find takes a path relative to the object it is called on: Body/Shoot starts at the finder's
    // own object, Hud at the root of the tree. The results are stored, since the test can look
    // only after the build is over.
    void Awake() override {
        foundChild = GetGameObject()->Find("Body/Shoot") != nullptr;
        GameObject* root = GetTransform()->Root()->GetGameObject();
        foundSibling = root->Find("Hud") != nullptr;
    }
};

class HookOrder : public ::testing::Test {
protected:
    Journal journal;  // declared before the world: its shutdown hooks still write here
    Testing::HeadlessWorld world;
    World& W() { return world.World(); }
};

TEST_F(HookOrder, CreationStartUpdateAndLateUpdateRunInFrameOrder) {
    GameObject* go = W().CreateGameObject("A");
    go->AddComponent<Recorder>(&journal, "a");
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));  // creation hooks run at once outside a build
    world.Step();
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
    journal.clear();
    // Start is called once: the second frame brings just the two updates.
    world.Step();
    EXPECT_EQ(journal, (Journal{"a.Update", "a.LateUpdate"}));
}

TEST_F(HookOrder, ComponentAddedDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
    GameObject* go = W().CreateGameObject("A");
    auto* a = go->AddComponent<Recorder>(&journal, "a");
    bool added = false;
    // Called in every frame, so the flag keeps it to one added component. b gets its Awake and
    // OnEnable at once, inside this update, and the clear below drops them; only its Start waits
    // for the next frame.
    a->onUpdate = [&](Recorder& self) {
        if (added) return;
        added = true;
        self.GetGameObject()->AddComponent<Recorder>(&journal, "b");
    };
    world.Step();
    journal.clear();
    world.Step();
    // b never updates before its Start; a's Update comes first as it is earlier in creation order.
    EXPECT_EQ(journal, (Journal{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(HookOrder, DisableAndEnableCallTheirHooksAndStopUpdates) {
    GameObject* parent = W().CreateGameObject("P");
    GameObject* child = W().CreateGameObject("C", parent->GetTransform());
    auto* rec = child->AddComponent<Recorder>(&journal, "c");
    world.Step();
    journal.clear();

    parent->SetActive(false);  // the child goes inactive in the hierarchy with it
    EXPECT_EQ(journal, (Journal{"c.OnDisable"}));
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    // A snapshot to compare with: three frames while inactive must not move it, and one frame
    // after the re-enabling must add exactly one.
    const int updates = rec->updates;
    world.Step(3);
    EXPECT_EQ(rec->updates, updates);

    journal.clear();
    rec->SetEnabled(false);  // disabling while inactive: no hook, it was not enabled
    // The child is active in the hierarchy again, but the component itself is still off, so
    // OnEnable has to wait for SetEnabled(true).
    parent->SetActive(true);
    EXPECT_TRUE(journal.empty());
    rec->SetEnabled(true);
    EXPECT_EQ(journal, (Journal{"c.OnEnable"}));
    world.Step();
    EXPECT_EQ(rec->updates, updates + 1);
}

TEST_F(HookOrder, AwakeOfAnInactiveObjectWaitsForItsActivation) {
    GameObject* go = W().CreateGameObject("A");
    go->SetActive(false);
    go->AddComponent<Recorder>(&journal, "a");
    world.Step(2);
    EXPECT_TRUE(journal.empty());
    // Activation runs both waiting hooks itself, before any further Step.
    go->SetActive(true);
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
}

TEST_F(HookOrder, TemplateCreationHooksRunAfterTheWholeTreeIsBuilt) {
    // Ties the type name used in the JSON below to the class. A name that was never registered
    // gives no component, only a log entry, as the next test shows.
    ComponentRegistry::Register<PathFinder>("TestPathFinder");
    const Json node = Json::parse(R"({
        "name": "Avatar",
        "children": [
            { "name": "Logic", "components": [ { "type": "TestPathFinder", "label": "hello" } ],
              "children": [ { "name": "Body", "children": [ { "name": "Shoot" } ] } ] },
            { "name": "Hud" }
        ]})");
    GameObject* root = TemplateLoader::InstantiateNode(node, nullptr, "test");
    ASSERT_NE(root, nullptr);
    auto* finder = root->GetComponentInChildren<PathFinder>();
    ASSERT_NE(finder, nullptr);
    EXPECT_TRUE(finder->foundChild);    // built after Logic itself
    EXPECT_TRUE(finder->foundSibling);  // built after Logic's whole subtree
    EXPECT_EQ(finder->fieldValue, "hello");
}

TEST_F(HookOrder, TemplatePlacementAndInactiveNodes) {
    ComponentRegistry::Register<Recorder>("TestRecorder");
    GameObject* parent = W().CreateGameObject("Parent");
    // With the parent at x = 10, the template's [1, 2] taken as a local position gives x = 10 + 1
    // = 11 in the world. The missing third number becomes 0.
    parent->GetTransform()->SetLocalPosition({10, 0, 0});
    const Json node = Json::parse(R"({
        "name": "Thing", "position": [1, 2], "scale": [2, 2],
        "children": [ { "name": "Hidden", "active": false, "components": [ { "type": "TestRecorder" } ] },
                      { "name": "Broken", "components": [ { "type": "NoSuchComponent" } ] } ]})");
    // The last argument names the template in messages: the log entry expected below starts with
    // it, followed by the path of the node within the tree.
    GameObject* thing = TemplateLoader::InstantiateNode(node, parent->GetTransform(), "fixture/Thing");
    // The unknown component under Broken must not cost the whole tree: the loader logs it and
    // still returns the root.
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(thing->GetTransform()->GetParent(), parent->GetTransform());
    EXPECT_EQ(thing->GetTransform()->GetLocalPosition(), Vector3(1, 2, 0));  // local placement kept
    EXPECT_EQ(thing->GetTransform()->GetPosition(), Vector3(11, 2, 0));
    GameObject* hidden = thing->Find("Hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_NE(hidden->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(world.Log().Contains("fixture/Thing: Thing/Broken: unknown component type \"NoSuchComponent\""));
}

TEST_F(HookOrder, MissingTemplateIsAnErrorNotACrash) {
    EXPECT_EQ(TemplateLoader::Instantiate("Prefab/DoesNotExist"), nullptr);
    EXPECT_TRUE(world.Log().Contains("Template not found: Prefab/DoesNotExist"));
}

}  // namespace

namespace {

TEST(FrameSystems, ASystemMayAddOrRemoveSystemsWhileItRuns) {
    Testing::HeadlessWorld world;
    World& w = world.World();
    std::vector<std::string> ran;
    World::SystemId late = 0;
    // Many additions from inside a running system: the running one must not move under its own call.
    w.AddSystem(FramePhase::Animation, [&] {
        ran.push_back("first");
        // late stays 0 until the first run has added its systems, so the second frame does not add
        // them again.
        if (late == 0) {
            for (int i = 0; i < 64; ++i) w.AddSystem(FramePhase::Layout, [] {});
            late = w.AddSystem(FramePhase::Animation, [&] { ran.push_back("late"); });
        }
    });
    const World::SystemId doomed = w.AddSystem(FramePhase::Animation, [&] { ran.push_back("doomed"); });
    world.Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "doomed"})) << "a system added during a frame runs from the next";
    ran.clear();
    w.RemoveSystem(doomed);
    world.Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "late"}));
}

TEST(FrameSystems, RunInPhaseOrderThenInOrderAddedThroughRemovals) {
    Testing::HeadlessWorld world;
    World& w = world.World();
    std::vector<std::string> ran;
    const auto add = [&](FramePhase phase, std::string name) {
        // The name is copied into the system because the parameter is gone once add returns; ran
        // is still there during the steps and is taken by reference.
        return w.AddSystem(phase, [&ran, name] { ran.push_back(name); });
    };
    const World::SystemId a1 = add(FramePhase::Animation, "a1");
    const World::SystemId l1 = add(FramePhase::Layout, "l1");
    add(FramePhase::Animation, "a2");
    add(FramePhase::Input, "i1");
    add(FramePhase::Overlay, "o1");
    world.Step();
    // Phase comes before order of adding: i1 was added fourth but runs first, while a1 and a2
    // share a phase and keep their own order although l1 was added between them.
    EXPECT_EQ(ran, (std::vector<std::string>{"i1", "a1", "a2", "l1", "o1"}));
    // Removed ones leave a gap the next frame closes; those behind it and those added after still run.
    w.RemoveSystem(a1);
    ran.clear();
    world.Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"i1", "a2", "l1", "o1"}));
    w.RemoveSystem(l1);
    // Added with no frame since l1 was removed, so the new systems arrive while its gap may still
    // be open.
    add(FramePhase::Animation, "a3");
    add(FramePhase::Input, "i2");
    ran.clear();
    world.Step();
    // The second frame must repeat the same five names, which would show a system lost or doubled
    // while the gap was being closed.
    world.Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"i1", "i2", "a2", "a3", "o1", "i1", "i2", "a2", "a3", "o1"}));
}

}  // namespace
