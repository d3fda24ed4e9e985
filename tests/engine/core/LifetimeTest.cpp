// Destruction met twice in one frame, Refs to destroyed targets, and scene loads or shutdowns asked for while the
// frame walks its objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <tuple>

#include "engine/core/Task.h"
#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/HeadlessWorld.h"

using namespace Engine;
using Testing::Journal;
using Testing::Recorder;

namespace {

// Entries are compared whole, so the label belongs to the match: "b.OnDestroy" does not count
// "a.OnDestroy".
int Count(const Journal& journal, const std::string& entry) {
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
}

// ---- a component doomed twice in one frame ------------------------------------------------------------

struct Tree {
    GameObject* parent;
    GameObject* child;
    Recorder* p;
    Recorder* c;
};

// One way of destroying the same component by two routes. The doom callback runs between two
// steps, and expected is the complete journal of the step that follows, so a repeated, missing or
// misplaced hook fails the comparison.
struct DoubleDoom {
    const char* name;
    std::function<void(World&, const Tree&)> doom;
    Journal expected;
};

void PrintTo(const DoubleDoom& c, std::ostream* os) { *os << c.name; }

class DoomedTwice : public ::testing::TestWithParam<DoubleDoom> {
protected:
    Journal journal;  // before the world: its shutdown hooks still write here
    Testing::HeadlessWorld world;
};

TEST_P(DoomedTwice, GetsItsDestructionHooksOnce) {
    World& w = world.World();
    Tree tree;
    tree.parent = w.CreateGameObject("P");
    tree.child = w.CreateGameObject("C", tree.parent->GetTransform());
    tree.p = tree.parent->AddComponent<Recorder>(&journal, "p");
    tree.c = tree.child->AddComponent<Recorder>(&journal, "c");
    // Taken while the component is alive, because the raw pointer in tree.c may not be used once
    // the second step has destroyed it.
    Ref<Recorder> c(tree.c);
    world.Step();
    // Drops what the start-up frame wrote, so that the journal holds just the frame in which the
    // destruction takes place.
    journal.clear();
    GetParam().doom(w, tree);
    world.Step();
    EXPECT_EQ(journal, GetParam().expected);
    EXPECT_FALSE(c);
}

// The child's hooks come before the parent's whichever of the two was destroyed first, and neither
// component gets an Update or LateUpdate in that frame.
const Journal bothGo{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"};

INSTANTIATE_TEST_SUITE_P(
    Cases, DoomedTwice,
    ::testing::Values(
        DoubleDoom{"ComponentThenItsObject",
                   [](World& w, const Tree& tr) {
                       // The parent is not doomed here, so p goes through its Update and
                       // LateUpdate as usual. The hooks of c follow after them, which shows that
                       // the destruction is carried out late in the frame.
                       w.Destroy(tr.c);
                       w.Destroy(tr.child);
                   },
                   {"p.Update", "p.LateUpdate", "c.OnDisable", "c.OnDestroy"}},
        DoubleDoom{"ComponentThenItsParent",
                   [](World& w, const Tree& tr) {
                       w.Destroy(tr.c);
                       w.Destroy(tr.parent);
                   },
                   bothGo},
        DoubleDoom{"ChildThenItsParent",
                   [](World& w, const Tree& tr) {
                       w.Destroy(tr.child);
                       w.Destroy(tr.parent);
                   },
                   bothGo},
        DoubleDoom{"ParentThenItsChild",
                   [](World& w, const Tree& tr) {
                       // Three overlapping requests: the child already goes with its parent, and c
                       // goes with both. Each component must still get a single OnDisable and a
                       // single OnDestroy.
                       w.Destroy(tr.parent);
                       w.Destroy(tr.child);
                       w.Destroy(tr.c);
                   },
                   bothGo}),
    [](const ::testing::TestParamInfo<DoubleDoom>& c) { return std::string(c.param.name); });

// ---- Refs ---------------------------------------------------------------------------------------------

class RefEquality : public Testing::WorldTest {};

TEST_F(RefEquality, ARefToADestroyedTargetEqualsAnEmptyOne) {
    GameObject* a = W().CreateGameObject("A");
    GameObject* b = W().CreateGameObject("B");
    auto* rec = a->AddComponent<Recorder>();
    Ref<GameObject> refA(a), againA(a), refB(b);
    Ref<Component> asComponent(rec);
    Ref<Recorder> asRecorder(rec);
    EXPECT_TRUE(refA == againA);
    EXPECT_FALSE(refA == refB);
    EXPECT_TRUE(refA != Ref<GameObject>{});
    // The Ref to the derived type is converted first, so both sides are Ref<Component>. They are
    // equal because they lead to the same component, although they were made from different
    // pointer types.
    EXPECT_TRUE(asComponent == Ref<Component>(asRecorder));

    W().Destroy(a);
    EXPECT_TRUE(refA != Ref<GameObject>{}) << "a doomed target still answers until the end of the frame";
    world.Step();
    // Nothing was assigned to refA since the check above. It reads empty because the step has
    // destroyed its target.
    EXPECT_TRUE(refA == Ref<GameObject>{});
    EXPECT_TRUE(refA == nullptr);
    EXPECT_TRUE(asComponent == Ref<Component>{});
    EXPECT_FALSE(refA == refB) << "a live target never equals an empty Ref";
    // Lists of Refs find their stale entries by the empty Ref, as they do by nullptr.
    std::vector<Ref<GameObject>> list{refB, refA};
    // The live refB is at index 0 and the stale refA at index 1, so the search must pass over the
    // first and stop at 1.
    EXPECT_EQ(std::find(list.begin(), list.end(), Ref<GameObject>{}) - list.begin(), 1);
    W().Destroy(b);
    world.Step();
    EXPECT_TRUE(refA == refB) << "two stale Refs both read empty";
}

// ---- LoadSceneNow and Shutdown inside a frame ---------------------------------------------------------

enum class Site { Update, Routine, TaskContinuation, EndOfFrameAction, DestructionHook };
enum class Call { LoadSceneNow, Shutdown };
// Both name tables are indexed by the enumerator's value, so they must keep the order of Site and
// Call. EndOfFrameAction, for example, has the value 3 and reads the fourth name.
const char* const siteNames[] = {"Update", "Routine", "TaskContinuation", "EndOfFrameAction", "DestructionHook"};
const char* const callNames[] = {"LoadSceneNow", "Shutdown"};
void PrintTo(Site s, std::ostream* os) { *os << siteNames[static_cast<int>(s)]; }
void PrintTo(Call c, std::ostream* os) { *os << callNames[static_cast<int>(c)]; }

class CalledInsideAFrame : public ::testing::TestWithParam<std::tuple<Site, Call>> {
protected:
    Journal journal;
    Testing::HeadlessWorld world;
    World& W() { return world.World(); }
};

// The second step makes the call from the chosen site. Object a hosts the Update and Routine
// cases, h the destruction case, and b is the bystander whose survival until the end of the frame
// is checked.
TEST_P(CalledInsideAFrame, WaitsForTheEndOfTheFrame) {
    const auto [site, call] = GetParam();
    W().RegisterScene("Next", [](World& w) { w.CreateGameObject("FromNext"); });
    auto* a = W().CreateGameObject("A")->AddComponent<Recorder>(&journal, "a");
    auto* b = W().CreateGameObject("B")->AddComponent<Recorder>(&journal, "b");  // updated after a
    GameObject* hookObject = W().CreateGameObject("Hook");
    auto* hook = hookObject->AddComponent<Recorder>(&journal, "h");
    Ref<Recorder> refB(b);
    world.Step();
    journal.clear();

    bool called = false, bAnsweredAfterTheCall = false;
    // Only the first call goes through, as a site such as onUpdate may run again. The flag is set
    // before the world is called, so a hook that came back here would not ask twice. The last line
    // looks at b as soon as the call returns, while the frame is still running: its Ref must
    // answer, its name must be readable and its OnDestroy must not have been written.
    auto request = [&, call = call] {
        if (called) return;
        called = true;
        if (call == Call::LoadSceneNow) EXPECT_TRUE(W().LoadSceneNow("Next"));
        else W().Shutdown();
        bAnsweredAfterTheCall = refB && refB->Name() == "B" && Count(journal, "b.OnDestroy") == 0;
    };
    // A routine's body starts inside StartRoutine, before the step, so it has to wait for the next
    // frame for the request to fall inside one. The coroutine reaches its captures through the
    // lambda object, which is why the lambda is a named local and not a temporary.
    auto routine = [&]() -> Routine {
        co_await Wait::NextFrame();
        request();
    };
    auto continuation = [&]() -> Task<> {
        co_await Tasks::Yield();
        request();
    };
    // Keeps the task's handle beyond the switch until the test ends. It stays empty for the other
    // sites.
    std::optional<Task<>> task;
    switch (site) {
        case Site::Update: a->onUpdate = [&](Recorder&) { request(); }; break;
        case Site::Routine: a->StartRoutine(routine()); break;
        case Site::TaskContinuation: task = continuation(); break;
        case Site::EndOfFrameAction: W().RunAtEndOfFrame(request); break;
        case Site::DestructionHook:
            // Destroy only dooms the object here. Its OnDestroy runs during the step, so the
            // request arrives while the world is already busy destroying.
            hook->onDestroy = [&](Recorder&) { request(); };
            W().Destroy(hookObject);
            break;
    }
    world.Step();
    ASSERT_TRUE(called);
    EXPECT_TRUE(bAnsweredAfterTheCall) << "nothing is freed under the running frame";
    // The call left b alone, yet the same step must have destroyed it by the time it returns.
    EXPECT_FALSE(refB);
    EXPECT_EQ(Count(journal, "a.OnDestroy"), 1);
    EXPECT_EQ(Count(journal, "b.OnDestroy"), 1);
    if (call == Call::LoadSceneNow) {
        EXPECT_NE(W().Find("FromNext"), nullptr) << "the scene is loaded by the end of that frame";
        EXPECT_EQ(W().ActiveSceneName(), "Next");
    } else {
        EXPECT_EQ(Count(journal, "b.OnApplicationQuit"), 1);
        // Shutdown leaves no object at all, whereas a load ends with the new scene's object in
        // place.
        EXPECT_EQ(W().ObjectCount(), 0u);
    }
}

// The call is put first although the tuple holds the site first: (Routine, Shutdown) becomes
// "Shutdown_FromRoutine".
std::string SiteName(const ::testing::TestParamInfo<std::tuple<Site, Call>>& info) {
    return std::string(callNames[static_cast<int>(std::get<1>(info.param))]) + "_From" +
           siteNames[static_cast<int>(std::get<0>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Sites, CalledInsideAFrame,
                         ::testing::Combine(::testing::Values(Site::Update, Site::Routine, Site::TaskContinuation,
                                                              Site::EndOfFrameAction, Site::DestructionHook),
                                            ::testing::Values(Call::LoadSceneNow, Call::Shutdown)),
                         SiteName);

TEST(CalledInsideAFrame_, AnUnknownSceneIsStillRefusedAtOnce) {
    Testing::HeadlessWorld world;
    World& w = world.World();
    auto* a = w.CreateGameObject("A")->AddComponent<Recorder>();
    // Empty means that the update never ran, which differs from a refusal, stored as false. Only
    // the first update's answer is kept.
    std::optional<bool> loaded;
    a->onUpdate = [&](Recorder&) {
        if (!loaded) loaded = w.LoadSceneNow("NoSuchScene");
    };
    world.Step(2);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_FALSE(*loaded);
    EXPECT_TRUE(world.Log().ContainsSubstring("NoSuchScene"));
    // Two frames were stepped, so A would be gone by now if the refused load had still unloaded
    // the current scene at the end of the first.
    EXPECT_NE(w.Find("A"), nullptr);
}

}  // namespace
