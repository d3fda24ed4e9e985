/*
 * Checks what happens between a Destroy call and the moment the object is gone. Destroy only marks
 * its target as doomed; the flush at the end of world.Step() runs OnDisable and OnDestroy and
 * empties the Refs. Recorder components write their hooks into the fixture's journal by label.
 * Tests that compare a whole journal step once and clear it first, so that the creation hooks and
 * Start stay out of the expected list. Scene loads and shutdown, which remove objects without a
 * Destroy call from the test, come last.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/HeadlessWorld.h"

using namespace Engine;
using Testing::Journal;
using Testing::Recorder;

namespace {

class Destruction : public ::testing::Test {
protected:
    Journal journal;  // declared before the world: its shutdown hooks still write here
    Testing::HeadlessWorld world;
    World& W() { return world.World(); }
};

TEST_F(Destruction, DestroyedObjectAnswersUntilTheEndOfTheFrame) {
    GameObject* go = W().CreateGameObject("Monster");
    auto* rec = go->AddComponent<Recorder>();
    Ref<GameObject> ref(go);
    Ref<Recorder> compRef(rec);
    bool answeredAfterDestroy = false;
    // Runs inside Step, in the object's own update, so both Refs are read after the Destroy call
    // but before the flush.
    rec->onUpdate = [&](Recorder& self) {
        W().Destroy(self.GetGameObject());
        answeredAfterDestroy = ref && ref->Name() == "Monster" && compRef;  // destroyed during its own update
    };
    world.Step();
    EXPECT_TRUE(answeredAfterDestroy);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_EQ(W().ObjectCount(), 0u);
}

TEST_F(Destruction, ChildrenGoWithTheirParentAndFirst) {
    GameObject* parent = W().CreateGameObject("P");
    GameObject* child = W().CreateGameObject("C", parent->GetTransform());
    GameObject* grandchild = W().CreateGameObject("G", child->GetTransform());
    parent->AddComponent<Recorder>(&journal, "p");
    child->AddComponent<Recorder>(&journal, "c");
    grandchild->AddComponent<Recorder>(&journal, "g");
    Ref<GameObject> g(grandchild);
    world.Step();
    journal.clear();
    W().Destroy(parent);
    EXPECT_TRUE(journal.empty());  // nothing happens before the end of the frame
    world.Step();
    EXPECT_EQ(journal, (Journal{"g.OnDisable", "g.OnDestroy", "c.OnDisable", "c.OnDestroy", "p.OnDisable",
                                "p.OnDestroy"}))
        << "doomed objects skip their updates; children's destruction hooks run before their parent's";
    EXPECT_FALSE(g);
}

TEST_F(Destruction, AChildMadeUnderADestroyedObjectGoesWithIt) {
    GameObject* parent = W().CreateGameObject("P");
    parent->AddComponent<Recorder>(&journal, "p");
    world.Step();
    W().Destroy(parent);
    GameObject* late = W().CreateGameObject("Late", parent->GetTransform());
    late->AddComponent<Recorder>(&journal, "late");
    Ref<GameObject> lateRef(late);
    journal.clear();
    world.Step();
    // It lived through the frame's updates (it was not doomed when made), then went with its parent, first.
    ASSERT_GE(journal.size(), 4u);
    // Late's own Start and updates come before these four, so only the tail is compared; the size
    // check above keeps end() - 4 inside the journal.
    EXPECT_EQ(Journal(journal.end() - 4, journal.end()),
              (Journal{"late.OnDisable", "late.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
    EXPECT_FALSE(lateRef);
    journal.clear();
    EXPECT_TRUE(W().FindObjectsOfType<Recorder>(true).empty()) << "no component of the freed child is left";
    world.Step();
    // Shutdown writes OnApplicationQuit for a component still in the world, as the last test
    // shows, so a journal that stays empty proves that both recorders have left it.
    W().Shutdown();
    EXPECT_TRUE(journal.empty()) << "nothing of it is told of the quit";
}

TEST_F(Destruction, DoomedComponentsGetNoMoreUpdates) {
    GameObject* a = W().CreateGameObject("A");
    GameObject* b = W().CreateGameObject("B");
    auto* ra = a->AddComponent<Recorder>(&journal, "a");
    b->AddComponent<Recorder>(&journal, "b");
    world.Step();
    journal.clear();
    // a was created first, so its Update dooms b before b's turn. b gets neither Update nor
    // LateUpdate in this same frame, and its destruction hooks follow a.LateUpdate.
    ra->onUpdate = [&](Recorder&) { W().Destroy(b); };
    world.Step();
    EXPECT_EQ(journal, (Journal{"a.Update", "a.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
}

TEST_F(Destruction, DestroyFromADestructionHookJoinsTheSameFlush) {
    GameObject* a = W().CreateGameObject("A");
    GameObject* b = W().CreateGameObject("B");
    auto* ra = a->AddComponent<Recorder>();
    Ref<GameObject> refB(b);
    // Runs during the flush that destroys a. b is doomed only then, yet the single Step must empty
    // refB too; a flush over a list fixed beforehand would leave b for the next frame.
    ra->onDestroy = [&](Recorder&) { W().Destroy(refB.Get()); };
    W().Destroy(a);
    world.Step();
    EXPECT_FALSE(refB);
}

TEST_F(Destruction, DestroyingOnlyAComponentKeepsTheObject) {
    GameObject* go = W().CreateGameObject("A");
    auto* rec = go->AddComponent<Recorder>(&journal, "a");
    Ref<Recorder> ref(rec);
    world.Step();
    journal.clear();
    W().Destroy(rec);
    W().Destroy(go->GetTransform());  // refused: a Transform goes only with its object
    world.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(go->GetTransform(), nullptr);
    EXPECT_TRUE(world.Log().Contains("A Transform cannot be destroyed on its own; destroy its GameObject"));
    EXPECT_EQ(journal, (Journal{"a.OnDisable", "a.OnDestroy"}));
}

// Create and destroy at random; every stale handle must read empty and no live one may.
TEST_F(Destruction, StaleHandlesNeverResolveAfterSlotReuse) {
    std::mt19937 rng(7);
    std::vector<Ref<GameObject>> live, dead;
    for (int round = 0; round < 200; ++round) {
        const int creations = static_cast<int>(rng() % 20);
        for (int i = 0; i < creations; ++i) live.emplace_back(W().CreateGameObject("o"));
        // Stays below live.size(): with 7 live it gives 0 to 6. So live cannot run empty in the
        // loop below, and the modulo there is never by zero.
        const int kills = live.empty() ? 0 : static_cast<int>(rng() % live.size());
        for (int i = 0; i < kills; ++i) {
            const size_t at = rng() % live.size();
            W().Destroy(live[at].Get());
            // Copied before the erase and kept for all later rounds, so handles from round 0 are
            // still tested after new objects may have taken their slots.
            dead.push_back(live[at]);
            live.erase(live.begin() + static_cast<long>(at));
        }
        world.Step();
        for (auto& r : dead) ASSERT_FALSE(r) << "stale handle resolved in round " << round;
        for (auto& r : live) ASSERT_TRUE(r);
    }
    // The world's own count must agree, which also catches an object that only its handles have
    // lost.
    EXPECT_EQ(W().ObjectCount(), live.size());
}

TEST_F(Destruction, SceneLoadKeepsOnlyObjectsMarkedToSurvive) {
    GameObject* kept = W().CreateGameObject("Kept");
    W().CreateGameObject("KeptChild", kept->GetTransform());
    // Only the parent is marked; the child must survive through it, which the path lookup below
    // checks.
    W().DontDestroyOnLoad(kept);
    Ref<GameObject> gone(W().CreateGameObject("Gone"));
    W().LoadScene(1);
    world.Step();
    EXPECT_FALSE(gone);
    EXPECT_EQ(W().Find("Kept/KeptChild") != nullptr, true);
    EXPECT_EQ(W().ActiveSceneIndex(), 1);
    // An index with no scene behind it fails at once, with false and a log entry.
    EXPECT_FALSE(W().LoadSceneNow(99));
    EXPECT_TRUE(world.Log().ContainsSubstring("Scene index 99 is not in Scenes/Scenes"));
}

TEST_F(Destruction, ShutdownTellsEveryComponentAndDestroysEverything) {
    W().CreateGameObject("A")->AddComponent<Recorder>(&journal, "a");
    world.Step();
    journal.clear();
    // No Step is needed: Shutdown itself runs the quit hook, then the usual destruction hooks, and
    // leaves no object behind.
    W().Shutdown();
    EXPECT_EQ(journal, (Journal{"a.OnApplicationQuit", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(W().ObjectCount(), 0u);
}

}  // namespace
