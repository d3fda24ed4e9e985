// Pointer dispatch: clicks, enter/exit, drags, toggle groups and raycast blocking, driven by scripted input.
#include <gtest/gtest.h>

#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using Engine::Vector2;

// Writes every pointer event it gets as "<object>:<event>".
class Recorder : public Engine::Component,
                 public Engine::IPointerDownHandler,
                 public Engine::IPointerUpHandler,
                 public Engine::IPointerClickHandler,
                 public Engine::IPointerEnterHandler,
                 public Engine::IPointerExitHandler,
                 public Engine::IBeginDragHandler,
                 public Engine::IDragHandler,
                 public Engine::IEndDragHandler {
public:
    // Only a reference is kept, so several recorders can append to one vector and their entries
    // stay in the order the events were delivered across objects. The vector has to be alive
    // whenever an event arrives.
    explicit Recorder(std::vector<std::string>& l) : log(l) {}
    void OnPointerDown(Engine::PointerEventData&) override { Note("down"); }
    void OnPointerUp(Engine::PointerEventData&) override { Note("up"); }
    void OnPointerClick(Engine::PointerEventData&) override { Note("click"); }
    void OnPointerEnter(Engine::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(Engine::PointerEventData&) override { Note("exit"); }
    void OnBeginDrag(Engine::PointerEventData&) override { Note("begin"); }
    void OnDrag(Engine::PointerEventData&) override { Note("drag"); }
    void OnEndDrag(Engine::PointerEventData&) override { Note("end"); }

private:
    void Note(const char* what) { log.push_back(Name() + ":" + what); }
    std::vector<std::string>& log;
};

class EventSystemTest : public Testing::UiTest {
protected:
    // The base fixture is constructed before this member, so W() can already be called in the
    // initializer.
    Engine::ScriptedInput input{W()};
    std::vector<std::string> log;

    Recorder* AddRecorder(const std::string& name, float x, float y, float w, float h) {
        return AddImage(name, x, y, w, h)->GetGameObject()->AddComponent<Recorder>(log);
    }
    // Picks the entries that end in the event name and keeps their order. For "A:click" and
    // "click" the sizes are 7 and 5, so the comparison starts at index 2. The size test comes
    // first because the unsigned subtraction would wrap for a shorter entry.
    std::vector<std::string> Filtered(const std::string& event) const {
        std::vector<std::string> out;
        for (auto& e : log)
            if (e.size() > event.size() && e.compare(e.size() - event.size(), event.size(), event) == 0) out.push_back(e);
        return out;
    }
};

// One press and release gesture. The clicks list is the exact set of click entries expected, so an
// empty list means that no object at all may report a click.
struct ClickCase {
    const char* name;
    Vector2 press, release;
    std::vector<std::string> clicks;
};

TEST_F(EventSystemTest, AClickNeedsPressAndReleaseOnTheSameTarget) {
    AddRecorder("A", 0, 0, 200, 200);
    AddRecorder("B", 300, 0, 200, 200);
    const std::vector<ClickCase> cases = {
        {"same target", Design(100, 100), Design(150, 150), {"A:click"}},
        {"pressed on A, released on B", Design(100, 100), Design(400, 100), {}},
        {"pressed on nothing, released on A", Design(100, 600), Design(100, 100), {}},
        {"pressed on B, released on B", Design(400, 100), Design(410, 100), {"B:click"}},
    };
    // The cases share one world and one pointer and only the log is reset, so each gesture starts
    // from wherever the previous one left the pointer.
    for (const auto& c : cases) {
        log.clear();
        input.Press(c.press);
        W().Step();
        // The pointer is moved before the release so that it has already reached the second target
        // when the press ends. In the first case it travels 50 units on both axes, further than
        // the move that starts a drag in the drag test, and A must still get its click.
        input.Move(c.release);
        input.Release(c.release);
        W().Step();
        EXPECT_EQ(Filtered("click"), c.clicks) << c.name;
    }
}

TEST_F(EventSystemTest, ButtonClicksOnlyWhileInteractable) {
    auto* button = AddImage("Button", 0, 0, 200, 100)->GetGameObject()->AddComponent<Engine::Button>();
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    W().Step();
    ASSERT_TRUE(input.TapAt("Canvas/Button"));
    W().Step();
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    // The count must stay at 1 after this tap, which shows that the listener was not called again.
    // Whether the tap itself reports success is left open.
    input.TapAt("Canvas/Button");
    W().Step();
    EXPECT_EQ(clicks, 1);
    // A path that matches no object has to come back as false instead of failing in some louder
    // way.
    EXPECT_FALSE(input.TapAt("Canvas/Missing"));
}

TEST_F(EventSystemTest, EnterAndExitFollowThePointerAndATouchLeavesWhenItLifts) {
    auto* outer = AddRecorder("Outer", 0, 0, 400, 400);
    // Outer sits at the origin, so Inner covers 50 to 150 on both axes. That puts (100, 100)
    // inside both objects and (300, 300) inside Outer alone.
    auto* inner = AddImage("Inner", 50, 50, 100, 100, outer->GetTransform());
    inner->GetGameObject()->AddComponent<Recorder>(log);
    input.Move(Design(300, 300));  // over Outer only
    input.Move(Design(100, 100));  // into Inner, still inside Outer: Outer gets no exit
    input.Move(Design(300, 300));  // back out of Inner
    input.Press(Design(300, 300));
    // The pointer is still over Outer here, so the final "Outer:exit" can only come from the touch
    // lifting, not from a move.
    input.Release(Design(300, 300));
    W().Step();
    const std::vector<std::string> expected = {"Outer:enter", "Inner:enter", "Inner:exit", "Outer:exit"};
    std::vector<std::string> hover;
    // Filtered matches a single event name, but this check needs enter and exit interleaved in
    // their real order, so both are collected in one pass. The down, up and click entries of the
    // press are left out.
    for (auto& e : log)
        if (e.find("enter") != std::string::npos || e.find("exit") != std::string::npos) hover.push_back(e);
    EXPECT_EQ(hover, expected);
}

TEST_F(EventSystemTest, DragsStartPastTheThresholdStayWithThePressedObjectAndEndAfterTheUp) {
    AddRecorder("Pad", 0, 0, 200, 200);
    input.Press(Design(100, 100));
    input.Move(Design(104, 100));   // under the 10 px threshold: not a drag yet
    W().Step();
    EXPECT_TRUE(Filtered("begin").empty());
    input.Move(Design(130, 100));   // begins and drags
    input.Move(Design(600, 900));   // far outside the pad: the drag stays with it
    input.Release(Design(600, 900));
    W().Step();
    // The whole log is compared, so extra events fail too. The move to 130 is 30 units from the
    // press and yields both begin and drag. The move to (600, 900) yields the exit before its
    // drag, so hover is updated first. No click appears because the release is off the pad.
    const std::vector<std::string> expected = {"Pad:enter", "Pad:down", "Pad:begin", "Pad:drag", "Pad:exit",
                                               "Pad:drag", "Pad:up", "Pad:end"};
    EXPECT_EQ(log, expected);
}

TEST_F(EventSystemTest, DraggingAScrollListCancelsTheClickOfTheButtonUnderTheFinger) {
    auto* view = AddImage("List", 0, 0, 300, 300);
    auto* scroll = view->GetGameObject()->AddComponent<Engine::ScrollRect>();
    auto* content = AddRect("Content", 0, 0, 300, 900, view);
    scroll->SetContent(content);
    auto* button = AddImage("Item", 0, 0, 300, 100, content)->GetGameObject()->AddComponent<Engine::Button>();
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    W().Step();
    // Both ends of the drag lie within the item's initial 0 to 100 range, so the finger is not
    // simply dragged off the button. The click has to be lost because the list took over the drag.
    input.Drag(Design(150, 50), Design(150, 10), 4);
    W().Step();
    EXPECT_EQ(clicks, 0);
    // The pressed state must be dropped along with the click, or the button would stay held down
    // after the finger has gone.
    EXPECT_FALSE(button->IsPressed());
    // A plain tap afterwards shows that the cancellation ended with that drag. It relies on the
    // item still lying under this point after the scroll.
    input.Tap(Design(150, 50));
    W().Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ToggleGroupTurnsTheOldToggleOffBeforeTheNewOneReportsOn) {
    auto* groupRect = AddRect("Group", 0, 0, 600, 100);
    auto* group = groupRect->GetGameObject()->AddComponent<Engine::ToggleGroup>();
    std::vector<Engine::Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        auto* t = AddImage("T" + std::to_string(i), 200.0f * float(i), 0, 100, 100, groupRect)
                      ->GetGameObject()->AddComponent<Engine::Toggle>();
        t->SetGroup(group);
        // The index is captured by value because the loop variable is gone by the time the
        // callback runs, while the list of changes is shared by reference.
        t->OnValueChanged().AddListener([&changes, i](bool on) { changes.push_back("T" + std::to_string(i) + (on ? ":on" : ":off")); });
        toggles.push_back(t);
    }
    W().Step();  // the group's Start switches the first one on
    ASSERT_TRUE(toggles[0]->IsOn());
    // Drops whatever was reported while the group started up, so the next comparison sees only the
    // effects of the tap.
    changes.clear();
    input.TapAt("Canvas/Group/T2");
    W().Step();
    // Comparing the full vector checks the order as well as the content, and also that T1, which
    // was off and stays off, reports nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"T0:off", "T2:on"}));
    changes.clear();
    input.TapAt("Canvas/Group/T2");  // the only one on, and switch-off is not allowed
    W().Step();
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_TRUE(changes.empty());
    group->SetAllowSwitchOff(true);
    // The same tap that had no effect a moment ago now switches T2 off. The list was just checked
    // to be empty, so it needs no clearing here.
    input.TapAt("Canvas/Group/T2");
    W().Step();
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"T2:off"}));
}

TEST_F(EventSystemTest, CanvasGroupDecidesWhetherTheTopWidgetBlocksTheOneBelow) {
    auto* below = AddImage("Below", 0, 0, 200, 200)->GetGameObject()->AddComponent<Engine::Button>();
    auto* topRect = AddImage("Top", 0, 0, 200, 200);
    auto* top = topRect->GetGameObject()->AddComponent<Engine::Button>();
    auto* group = topRect->GetGameObject()->AddComponent<Engine::CanvasGroup>();
    int belowClicks = 0, topClicks = 0;
    below->OnClick().AddListener([&] { ++belowClicks; });
    top->OnClick().AddListener([&] { ++topClicks; });
    W().Step();
    struct Case {
        bool blocks, interactable;
        int top, below;
    };
    // With blocking off the tap passes through Top and reaches Below. With blocking on but
    // interaction off, Top swallows the tap without clicking, so neither counter moves. Both flags
    // are set in every round because the group keeps its state between rounds.
    for (Case c : {Case{true, true, 1, 0}, Case{false, true, 0, 1}, Case{true, false, 0, 0}}) {
        group->SetBlocksRaycasts(c.blocks);
        group->SetInteractable(c.interactable);
        topClicks = belowClicks = 0;
        input.Tap(Design(100, 100));
        W().Step();
        EXPECT_EQ(topClicks, c.top) << "blocks " << c.blocks << " interactable " << c.interactable;
        EXPECT_EQ(belowClicks, c.below) << "blocks " << c.blocks << " interactable " << c.interactable;
    }
}

TEST_F(EventSystemTest, AButtonDestroyedByItsOwnClickIsNotTouchedAgain) {
    auto* rt = AddImage("Close", 0, 0, 200, 200);
    auto* button = rt->GetGameObject()->AddComponent<Engine::Button>();
    Engine::GameObject* go = rt->GetGameObject();
    // The object is destroyed from inside its own click callback, while the event is still being
    // dispatched. The second tap runs this listener again, so Destroy must also accept an object
    // that is already waiting to be destroyed.
    button->OnClick().AddListener([this, go] { W().Destroy(go); });
    input.Tap(Design(100, 100));
    input.Tap(Design(100, 100));  // same frame: the doomed button still answers until the frame ends
    W().Step();
    W().Step();
    EXPECT_EQ(W().Find("Canvas/Close"), nullptr);
    input.Tap(Design(100, 100));
    W().Step();  // no crash, nothing left to hit
    SUCCEED();
}

}  // namespace
