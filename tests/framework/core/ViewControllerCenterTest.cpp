// The controller registry and the controllers' handlers: creation and reuse, Exit, same-frame delivery to an
// exited controller, closing others, and the typed payload adapters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "framework/core/UIComponentProvider.h"
#include "framework/core/UiViewControllerCenter.h"
#include "framework/core/ViewControllerBase.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace Korvane::UIFrameWork;
using Engine::Task;

// Drives the controller centre through the provider and compares the lines that controllers and
// handlers write to this journal, in exact order. Asking for a controller creates it and writes
// its init line at once, while posted events and destruction take effect when the world is
// stepped. Tests therefore post, step and then compare, clearing the journal first to leave
// earlier lines out. SetUp makes a new centre for each test and TearDown destroys it.
std::vector<std::string> journal;
// Not reset between tests, so expected labels must be built from a controller's serial or relative
// to this counter, never from fixed numbers.
int nextSerial = 0;

/// Answers "ping" with its class and serial, so a test can tell an old instance from a new one.
class PingController : public ViewControllerBase {
public:
    // Taken on construction, so two instances of one class differ: the first might be
    // "HomeViewController#1" and its successor "HomeViewController#2".
    const int serial = ++nextSerial;
    std::string Label() const { return Name() + "#" + std::to_string(serial); }

protected:
    void RegisterHandlers() override {
        WithEvent("ping", [this] {
            journal.push_back(Label());
            return Engine::Tasks::CompletedTask();
        });
    }
    void AfterInit() override { journal.push_back("init " + Label()); }
    void BeforeDestroy() override { journal.push_back("destroy " + Label()); }
};
class HomeViewController : public PingController {};
class BattleViewController : public PingController {};
class OfflineViewController : public PingController {};

// Starts at 0, so the value after delivery tells how many times a handler has raised it.
struct Record {
    int value = 0;
};
// A record type that no handler asks for.
struct OtherRecord {};

/// Declares one typed handler per payload kind and writes what each received.
class TypedController : public ViewControllerBase {
protected:
    // All the handlers on "typed" hear the same event, and the payload's type decides which of
    // them run. The one without a payload type runs for every payload, and being registered last
    // it writes its line last.
    void RegisterHandlers() override {
        WithEvent<int32_t>("typed", [](int32_t v) {
            journal.push_back("int " + std::to_string(v));
            return Engine::Tasks::CompletedTask();
        });
        WithEvent<UiIntPair>("typed", [](const UiIntPair& p) {
            journal.push_back("pair " + std::to_string(p.first) + "," + std::to_string(p.second));
            return Engine::Tasks::CompletedTask();
        });
        WithEvent<UiIntFlag>("typed", [](const UiIntFlag& p) {
            journal.push_back("flag " + std::to_string(p.first) + (p.second ? " on" : " off"));
            return Engine::Tasks::CompletedTask();
        });
        WithEvent<UiIntList>("typed", [](const UiIntList& l) {
            journal.push_back("list " + std::to_string(l.size()));
            return Engine::Tasks::CompletedTask();
        });
        WithEvent<Record>("typed", [](Record& r) {
            r.value += 1;  // a record is handed over by reference
            journal.push_back("record " + std::to_string(r.value));
            return Engine::Tasks::CompletedTask();
        });
        WithEvent("typed", [] {
            journal.push_back("any");
            return Engine::Tasks::CompletedTask();
        });
        RegisterViewResume<Record>([] {
            journal.push_back("resume");
            return Engine::Tasks::CompletedTask();
        });
        // A second resume handler for the same record type. The test expects it to be left out, so
        // "resume again" must never show up in the journal.
        RegisterViewResume<Record>([] {
            journal.push_back("resume again");
            return Engine::Tasks::CompletedTask();
        });
    }
};

class ViewControllerCenterTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        journal.clear();
        center = UiSingleton<UiViewControllerCenter>::Create();
    }
    void TearDown() override { UiSingleton<UiViewControllerCenter>::Destroy(); }
    IViewControllerCenter* Controllers() { return UIComponentProvider::ViewControllerCenter(); }
    void Post(const std::string& name, UiEventArgs args = {}) {
        UIComponentProvider::ViewEventCenter()->TriggerUiEvent(name, std::move(args));
    }

    UiViewControllerCenter* center = nullptr;
};

TEST_F(ViewControllerCenterTest, ProviderDefaultsFollowTheCurrentCentre) {
    EXPECT_EQ(UIComponentProvider::ViewEventCenter(), center);
    EXPECT_EQ(UIComponentProvider::ViewControllerCenter(), center);
    // Creating again replaces the current centre, and the provider has to hand out the new one
    // instead of one it remembered.
    auto* again = UiSingleton<UiViewControllerCenter>::Create();
    EXPECT_EQ(UIComponentProvider::ViewEventCenter(), again);
    UiSingleton<UiViewControllerCenter>::Destroy();
    EXPECT_EQ(UIComponentProvider::ViewEventCenter(), nullptr);
    // The member still held the first centre, which has been replaced; this makes it valid again
    // and leaves TearDown a centre to destroy.
    center = UiSingleton<UiViewControllerCenter>::Create();
}

TEST_F(ViewControllerCenterTest, MakesOneControllerPerClassUnderTheHolderAndReusesIt) {
    auto* home = Controllers()->GetViewController<HomeViewController>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(Controllers()->GetViewController<HomeViewController>(), home);
    auto* battle = Controllers()->GetViewController<BattleViewController>();
    // The two classes are unrelated to each other, so their pointers can be compared only through
    // the base they share.
    EXPECT_NE(static_cast<PingController*>(battle), static_cast<PingController*>(home));

    EXPECT_EQ(home->GetGameObject()->Name(), "HomeViewController");
    Engine::GameObject* holder = W().Find("ViewControllerHolder");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(home->GetGameObject()->ParentObject(), holder);
    EXPECT_NE(W().Find("UiViewControllerCenter"), nullptr);
    // No step has run, so AfterInit was called within GetViewController. One line for home also
    // shows that the second request did not initialise it again.
    EXPECT_EQ(journal, (std::vector<std::string>{"init HomeViewController#" + std::to_string(home->serial),
                                                 "init BattleViewController#" + std::to_string(battle->serial)}));
}

TEST_F(ViewControllerCenterTest, ExitedControllerStillHearsThisFramesEventsThenOnlyItsSuccessorDoes) {
    auto* old = Controllers()->GetViewController<HomeViewController>();
    // Copied now because the controller will be gone by the time the label is compared.
    const std::string oldLabel = old->Label();
    world.Step();  // handlers registered

    old->Exit();
    auto* fresh = Controllers()->GetViewController<HomeViewController>();
    // Exit takes the controller out of the registry at once, but its object lives until the end of
    // the frame, so both instances exist here and their pointers can be compared.
    ASSERT_NE(fresh, old);
    EXPECT_NE(fresh->GetGameObject(), old->GetGameObject());
    const std::string freshLabel = fresh->Label();
    journal.clear();

    Post("ping");
    world.Step();  // delivered before the old controller's end-of-frame destruction
    // The old controller registered first and so answers first; its destroy line comes last
    // because destruction follows delivery.
    EXPECT_EQ(journal, (std::vector<std::string>{oldLabel, freshLabel, "destroy " + oldLabel}));

    journal.clear();
    Post("ping");
    world.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{freshLabel}));
    // The old controller's handlers must leave the queue with it, without a complaint in the log
    // when the event is posted again.
    EXPECT_FALSE(world.Log().ContainsSubstring("can't find handler"));
}

TEST_F(ViewControllerCenterTest, ControllerDestroyedOtherwiseCountsAsAbsent) {
    auto* home = Controllers()->GetViewController<HomeViewController>();
    W().Destroy(home->GetGameObject());
    // No step has run since Destroy, so the old object is only marked; that must be enough for the
    // centre to make a new one.
    auto* again = Controllers()->GetViewController<HomeViewController>();
    EXPECT_NE(again, home);
    world.Step();
    // When the old controller's destruction finally runs, it must not remove the entry that now
    // belongs to its successor.
    EXPECT_EQ(Controllers()->GetViewController<HomeViewController>(), again);
}

TEST_F(ViewControllerCenterTest, CloseAssignAndCloseExcept) {
    // Nothing of the kept class: nothing is closed.
    auto* battle = Controllers()->GetViewController<BattleViewController>();
    auto* offline = Controllers()->GetViewController<OfflineViewController>();
    auto none = Controllers()->CloseExceptViewController<HomeViewController>();
    EXPECT_TRUE(none.IsCompleted());
    EXPECT_FALSE(battle->IsDoomed());
    EXPECT_FALSE(offline->IsDoomed());

    auto* home = Controllers()->GetViewController<HomeViewController>();
    journal.clear();
    auto closing = Controllers()->CloseExceptViewController<HomeViewController>();
    EXPECT_TRUE(closing.IsCompleted());
    EXPECT_FALSE(closing.IsFaulted());
    // Closing marks the controllers at once, but their destroy lines are written only in the step
    // below.
    EXPECT_TRUE(battle->IsDoomed());
    EXPECT_TRUE(offline->IsDoomed());
    EXPECT_FALSE(home->IsDoomed());
    world.Step();
    // Newest first.
    EXPECT_EQ(journal, (std::vector<std::string>{"destroy OfflineViewController#" + std::to_string(nextSerial - 1),
                                                 "destroy BattleViewController#" + std::to_string(nextSerial - 2)}));

    auto assign = Controllers()->CloseAssignViewController<HomeViewController>();
    EXPECT_TRUE(assign.IsCompleted());
    EXPECT_TRUE(home->IsDoomed());
    // Home is already doomed and counts as absent, so there is nothing to close and the task still
    // comes back completed.
    auto nothing = Controllers()->CloseAssignViewController<HomeViewController>();
    EXPECT_TRUE(nothing.IsCompleted());
}

TEST_F(ViewControllerCenterTest, TypedHandlersRunOnlyForTheirPayloadType) {
    Controllers()->GetViewController<TypedController>();
    Record record;
    OtherRecord other;
    struct Case {
        UiEventArgs args;
        std::vector<std::string> expected;
    };
    // Both Record cases expect "record 1" because they carry separate objects, each starting at 0.
    // The OtherRecord case reaches only the untyped handler, so being a record is not enough: the
    // record's type has to match.
    const std::vector<Case> cases = {
        {{}, {"any"}},
        {5, {"int 5", "any"}},
        {UiIntPair{1, 2}, {"pair 1,2", "any"}},
        {UiIntFlag{3, true}, {"flag 3 on", "any"}},
        {UiIntList{4, 5, 6}, {"list 3", "any"}},
        {UiEventArgs::Record(&record), {"record 1", "any"}},
        {UiEventArgs::Record(std::make_shared<Record>()), {"record 1", "any"}},
        {UiEventArgs::Record(&other), {"any"}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        journal.clear();
        Post("typed", cases[i].args);
        world.Step();
        EXPECT_EQ(journal, cases[i].expected) << "case " << i;
    }
    // The handler got this very object, not a copy, and raised it once; the shared record's
    // increment went elsewhere.
    EXPECT_EQ(record.value, 1);

    journal.clear();
    // The resume event's name is the record type's name followed by ".resume".
    Post("Record.resume");
    world.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"resume"}));
}

}  // namespace
