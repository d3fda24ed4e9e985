// Toasts: the text, the fade and the return for reuse; the stack 80 design pixels apart, newest lowest; reuse
// after the canvas went with a scene load; the end hook once per showing, whatever the frame step.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Json.h"
#include "engine/text/Font.h"
#include "engine/text/RichText.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/data/DataCache.h"
#include "game/ui/ToastClipBehaviour.h"
#include "game/ui/ToastManager.h"
#include "tests/game/ui/ToastTestWorld.h"

namespace {

using Korvane::ToastClipBehaviour;
using Korvane::ToastManager;

// Each test gets its own world from the base class. SetUp makes the tagged canvas before the tests
// append anything, because AppendToast returns null when there is no such canvas. The helpers
// dereference without a null check, so they must only be given a toast that is still alive.
class Toasts : public UiTesting::ToastTest {
protected:
    void SetUp() override {
        canvas = MakeUpperCanvas();
        toasts = ToastManager::Instance();
        ASSERT_NE(toasts, nullptr);
    }
    static float Alpha(const ToastClipBehaviour* t) { return t->GetComponent<Engine::CanvasGroup>()->GetAlpha(); }
    // Reads the toast's own active flag, not that of its parents, so a false result means the
    // toast itself was switched off at the end of its showing.
    static bool Shown(const ToastClipBehaviour* t) { return t->GetGameObject()->ActiveSelf(); }

    Engine::GameObject* canvas = nullptr;
    ToastManager* toasts = nullptr;
};

TEST_F(Toasts, AToastShowsItsTextFadesOutAndIsReusedForTheNextMessage) {
    ToastClipBehaviour* t = toasts->AppendToast(Korvane::DataCache::ToastNoNeedLoad);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->Content(), nullptr);
    EXPECT_EQ(t->Content()->GetText(), "无需装填");
    // Runs after the first AppendToast, so whatever was logged while the toast was being made is
    // covered. One entry at Warning or above fails the test.
    for (const Engine::LogEntry& e : world.Log().Entries())
        EXPECT_LT(e.level, Engine::LogLevel::Warning) << "the template and its controller load cleanly: " << e.text;
    Engine::Transform* holder = t->GetTransform()->GetParent();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetGameObject()->Name(), "Toasts");
    EXPECT_EQ(holder->GetParent(), canvas->GetTransform());
    EXPECT_TRUE(t->GetAnimator()->GetCurrentAnimatorStateInfo(0).IsName(ToastClipBehaviour::FadeState));

    // The first step comes before the longer advances because the fade-in is only visible at the
    // very start; half a second later alpha is already 1.
    world.Step();
    EXPECT_LT(Alpha(t), 0.5f) << "it fades in";
    world.Advance(0.5);
    EXPECT_FLOAT_EQ(Alpha(t), 1);
    world.Advance(1.1);  // 1.6 s in: fading out
    EXPECT_TRUE(Shown(t));
    EXPECT_GT(Alpha(t), 0);
    EXPECT_LT(Alpha(t), 1);
    EXPECT_EQ(toasts->ActiveClips().size(), 1u);
    // One step plus 0.5, 1.1 and 0.25 s come to just over 1.85 s. The toast was still partly
    // visible at about 1.6 s, so its end must fall between those two times.
    world.Advance(0.25);
    EXPECT_FALSE(Shown(t));
    EXPECT_TRUE(toasts->ActiveClips().empty());
    EXPECT_EQ(toasts->IdleCount(), 1u);

    ToastClipBehaviour* again = toasts->AppendToast(Korvane::DataCache::ToastFireWithoutBullet);
    EXPECT_EQ(again, t) << "the finished toast is reused";
    EXPECT_TRUE(Shown(t));
    EXPECT_EQ(t->Content()->GetText(), "未选择子弹 无法攻击");
    EXPECT_EQ(toasts->IdleCount(), 0u);
    world.Advance(0.5);
    EXPECT_FLOAT_EQ(Alpha(t), 1) << "the fade starts over";
    // Counted from the reuse, this makes 0.5 + 1.5 = 2 s, past the end of a showing, so the toast
    // goes idle a second time.
    world.Advance(1.5);
    EXPECT_FALSE(Shown(t));
    EXPECT_EQ(toasts->IdleCount(), 1u);
}

TEST_F(Toasts, FourToastsStandEightyPixelsApartNewestLowestAndCentred) {
    std::vector<ToastClipBehaviour*> made;
    for (const char* text : {"一", "二", "三", "四"}) {
        made.push_back(toasts->AppendToast(text));
        ASSERT_NE(made.back(), nullptr);
        // A short gap, so each new toast arrives while the earlier ones may still be moving up.
        // All four are appended within 0.2 s, well before the first could end and be reused.
        world.Advance(0.05);
    }
    // The set drops duplicates, so a size of 4 proves that no toast still on show was handed out
    // again.
    EXPECT_EQ(std::set<ToastClipBehaviour*>(made.begin(), made.end()).size(), 4u);
    EXPECT_EQ(toasts->ActiveClips(), made) << "oldest first";
    world.Advance(0.3);
    // A toast stands 80 pixels up for each newer one below it: the first of four has three newer,
    // so 3 * 80 = 240, and the newest has none, so 0.
    const float expected[] = {240, 160, 80, 0};
    for (size_t i = 0; i < made.size(); ++i) EXPECT_FLOAT_EQ(Y(made[i]), expected[i]) << "toast " << i;
    // On the screen: each newer one 80 design pixels below the last, all on the canvas's vertical centre line.
    const Engine::Vector3 centre = canvas->GetTransform()->GetPosition();
    // World positions include the canvas scale. Dividing the distance from the centre by it gives
    // design pixels again, which can be compared with the expected values.
    const float scale = canvas->GetTransform()->GetLossyScale().y;
    for (size_t i = 0; i < made.size(); ++i) {
        const Engine::Vector3 at = made[i]->GetTransform()->GetPosition();
        EXPECT_NEAR(at.x, centre.x, 1e-3) << i;
        EXPECT_NEAR((at.y - centre.y) / scale, expected[i], 1e-3) << i;
    }
}

TEST_F(Toasts, AnEndedToastLeavesTheOthersInPlaceAndTheNextOneRespacesFromTheCount) {
    ToastClipBehaviour* a = toasts->AppendToast("a");
    // The head start makes a end alone. After the later 0.3 and 0.6 s it is 1.9 s old and gone,
    // while b and c are only 0.9 s old and still showing.
    world.Advance(1.0);
    ToastClipBehaviour* b = toasts->AppendToast("b");
    ToastClipBehaviour* c = toasts->AppendToast("c");
    world.Advance(0.3);
    EXPECT_FLOAT_EQ(Y(a), 160);
    EXPECT_FLOAT_EQ(Y(b), 80);
    EXPECT_FLOAT_EQ(Y(c), 0);
    world.Advance(0.6);  // a has ended
    EXPECT_FALSE(Shown(a));
    EXPECT_EQ(toasts->ActiveClips(), (std::vector<ToastClipBehaviour*>{b, c}));
    EXPECT_FLOAT_EQ(Y(b), 80) << "the others stay where they were";
    EXPECT_FLOAT_EQ(Y(c), 0);

    // The new toast takes over a's object, and the spacing is worked out again from the three now
    // active: b has two newer ones and moves from 80 to 160, c moves from 0 to 80, and d takes the
    // bottom.
    ToastClipBehaviour* d = toasts->AppendToast("d");
    EXPECT_EQ(d, a);
    world.Advance(0.3);
    EXPECT_FLOAT_EQ(Y(b), 160);
    EXPECT_FLOAT_EQ(Y(c), 80);
    EXPECT_FLOAT_EQ(Y(d), 0);
}

TEST_F(Toasts, AToastThatEndsWhileMovingUpStartsAtTheBottomWhenReused) {
    ToastClipBehaviour* a = toasts->AppendToast("a");
    // Leaves a just short of its end. It is about 1.82 s old after the next 0.12 s, so it ends
    // while the move started by b is still running.
    world.Advance(1.7);
    toasts->AppendToast("b");  // a starts its move to 80 and ends half-way through it
    world.Advance(0.12);
    ASSERT_FALSE(Shown(a));
    const float halfway = Y(a);
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 80);

    // The reused toast must be put back at 0 straight away. The 0.3 s that follow are long enough
    // for a move to finish, so a leftover move towards 80 would show up in the last check.
    ASSERT_EQ(toasts->AppendToast("c"), a);
    EXPECT_FLOAT_EQ(Y(a), 0);
    world.Advance(0.3);
    EXPECT_FLOAT_EQ(Y(a), 0) << "the old move must not carry the reused toast away";
}

TEST_F(Toasts, TheHolderIsMadeAgainWhenTheCanvasWasClearedInTheSameFrame) {
    ToastClipBehaviour* first = toasts->AppendToast("a");
    Engine::Transform* oldHolder = toasts->ClipHolder();
    // The UI root empties the canvases as it starts: the holder and its toasts are doomed, not yet gone.
    W().Destroy(oldHolder->GetGameObject());
    // No step has run since the Destroy, so the old holder and toast still exist as objects. The
    // manager has to notice that they are doomed; a plain null check would not reveal it.
    ToastClipBehaviour* second = toasts->AppendToast("b");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_FALSE(second->IsDoomed());
    EXPECT_NE(second->GetTransform()->GetParent(), oldHolder);
    EXPECT_EQ(toasts->ActiveClips(), std::vector<ToastClipBehaviour*>{second}) << "no doomed toast above it";
    EXPECT_FLOAT_EQ(Y(second), 0);
    // The step carries out the pending destruction. The second toast survives only because it was
    // not placed under the old holder.
    world.Step();
    EXPECT_TRUE(Shown(second));
}

TEST_F(Toasts, TheHolderStaysAboveScreensOpenedOnTheUpperCanvasLater) {
    toasts->AppendToast("a");
    // Adding a child puts it after the toast holder, so the next AppendToast has to move the
    // holder back to the last place among the canvas's children.
    W().CreateGameObject("GuideView", canvas->GetTransform(), true);
    toasts->AppendToast("b");
    Engine::Transform* c = canvas->GetTransform();
    EXPECT_EQ(c->GetChild(c->ChildCount() - 1), toasts->ClipHolder());
}

// Uses a bare world instead of the fixture, whose SetUp would make the canvas. Both calls must
// fail, yet the log may hold the message only once, so a battle without the canvas does not fill
// it.
TEST(ToastsWithoutCanvas, ShowNothingAndSayWhyOnce) {
    Testing::HeadlessWorld world;
    Korvane::RegisterGameComponents();
    ToastManager* toasts = ToastManager::Instance();
    EXPECT_EQ(toasts->AppendToast("a"), nullptr);
    EXPECT_EQ(toasts->AppendToast("b"), nullptr);
    EXPECT_EQ(world.Log().Count("ToastManager: no object tagged UIUpperCanvas; toasts are not shown"), 1);
}

// The engine's gallery scene carries both canvases; the manager is kept across its loads, the canvas is not.
TEST_F(Toasts, AfterASceneReloadToastsAreMadeAfreshWithNoStaleEntries) {
    ASSERT_TRUE(W().LoadSceneNow("gallery"));
    ASSERT_EQ(ToastManager::Instance(), toasts);
    // One toast is run to its end and another left showing, so the manager holds both an idle and
    // an active entry when the scene is loaded again.
    ToastClipBehaviour* ended = toasts->AppendToast("a");
    world.Advance(2);
    ASSERT_FALSE(Shown(ended));
    ToastClipBehaviour* showing = toasts->AppendToast("b");
    ASSERT_NE(showing, nullptr);
    // A Ref turns false once its object is destroyed, which makes the loss testable; the raw
    // pointers would simply dangle after the load.
    Engine::Ref<ToastClipBehaviour> endedRef(ended), showingRef(showing);

    ASSERT_TRUE(W().LoadSceneNow("gallery"));
    ASSERT_EQ(ToastManager::Instance(), toasts) << "the manager is kept";
    EXPECT_FALSE(endedRef) << "the toasts went with the old canvas";
    EXPECT_FALSE(showingRef);

    ToastClipBehaviour* fresh = toasts->AppendToast("c");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(toasts->IdleCount(), 0u) << "the gone toast is not waiting for reuse";
    EXPECT_EQ(toasts->ActiveClips(), std::vector<ToastClipBehaviour*>{fresh});
    // Looked up by tag because the load replaced the canvas, so the pointer saved in SetUp no
    // longer serves.
    Engine::GameObject* upper = W().FindWithTag("UIUpperCanvas");
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(fresh->GetTransform()->GetParent()->GetParent(), upper->GetTransform());
    ToastClipBehaviour* next = toasts->AppendToast("d");
    world.Advance(0.3);
    EXPECT_FLOAT_EQ(Y(fresh), 80) << "spaced from the live toasts only";
    EXPECT_FLOAT_EQ(Y(next), 0);
    world.Advance(2);
    EXPECT_EQ(toasts->IdleCount(), 2u);
    EXPECT_TRUE(toasts->ActiveClips().empty());
}

TEST_F(Toasts, AStraySecondEndEventHandsTheToastBackOnlyOnce) {
    ToastClipBehaviour* t = toasts->AppendToast("a");
    int ends = 0;
    // The init capture copies the manager's own handler before the assignment replaces it. The
    // wrapper must forward to it, or the manager would not get the toast back and the idle count
    // would stay at 0.
    t->OnClipEnd = [&ends, forward = t->OnClipEnd](ToastClipBehaviour* ended) {
        ++ends;
        forward(ended);
    };
    world.Advance(2);
    ASSERT_EQ(toasts->IdleCount(), 1u);
    // The end is signalled twice more, once by name and once directly, on a toast that is already
    // idle. Neither may reach the handler.
    t->GetGameObject()->SendMessage("OnClipFadeEnd");
    t->OnClipFadeEnd();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(toasts->IdleCount(), 1u);
    // A toast entered twice in the idle list would be given to both calls, and the second text
    // would overwrite the first.
    ToastClipBehaviour* x = toasts->AppendToast("x");
    ToastClipBehaviour* y = toasts->AppendToast("y");
    EXPECT_NE(x, y) << "one toast handed to two messages";
}

// The end hook once per showing, whether the frames are fine or one step jumps past the whole fade.
class ToastEndHook : public UiTesting::ToastTest, public ::testing::WithParamInterface<double> {
protected:
    // The world is built in the base constructor, so the frame step has to be passed there.
    // Options is static because it runs before this object's own part exists.
    ToastEndHook() : ToastTest(Options()) {}
    static Testing::HeadlessWorldOptions Options() {
        Testing::HeadlessWorldOptions o;
        o.fixedDelta = GetParam();
        return o;
    }
};

TEST_P(ToastEndHook, RunsOncePerShowing) {
    MakeUpperCanvas();
    ToastManager* toasts = ToastManager::Instance();
    int ends = 0;
    for (int showing = 1; showing <= 2; ++showing) {
        ToastClipBehaviour* t = toasts->AppendToast("a");
        ASSERT_NE(t, nullptr);
        // Wrapping again for the reused toast relies on AppendToast setting the handler afresh. If
        // the first wrapper were still in place, the second showing would add two and ends would
        // be 3, not 2.
        auto forward = t->OnClipEnd;
        t->OnClipEnd = [&ends, forward](ToastClipBehaviour* ended) {
            ++ends;
            forward(ended);
        };
        world.Advance(6);
        EXPECT_EQ(ends, showing);
        EXPECT_EQ(toasts->IdleCount(), 1u);
    }
}

// A step of 1/60 s plays the fade frame by frame, 0.45 s takes only a few steps, and 5 s is longer
// than a whole showing of under 2 s.
INSTANTIATE_TEST_SUITE_P(Steps, ToastEndHook, ::testing::Values(1.0 / 60.0, 0.45, 5.0));

// Every toast text the game ships must draw in the toast's font, Chinese and Latin alike.
TEST_F(Toasts, TheToastFontHasEveryCharacterOfTheShippedToasts) {
    // A real toast is made only to read the font, size and weight from its label, so the check
    // follows the template if that changes.
    ToastClipBehaviour* t = toasts->AppendToast("a");
    ASSERT_NE(t, nullptr);
    const Engine::Text* label = t->Content();
    auto font = Engine::Font::Get(label->GetFont(), label->GetFontSize(), label->GetBold());
    ASSERT_NE(font, nullptr);
    std::vector<std::string> texts{Korvane::DataCache::ToastFireWithoutBullet, Korvane::DataCache::ToastNoNeedLoad,
                                   Korvane::DataCache::ToastMoveBeforeAvatarTurn,
                                   Korvane::DataCache::ToastFireUsedBullet};
    for (const char* language : {"Chinese", "English"}) {
        std::ifstream in(Testing::AssetsDir() + "/Localization/" + language + ".json");
        ASSERT_TRUE(in) << language;
        const Engine::Json table = Engine::Json::parse(in);
        int found = 0;
        for (const auto& [key, value] : table.items())
            if (key.rfind("toast.", 0) == 0 && value.is_string()) {
                texts.push_back(value.get<std::string>());
                ++found;
            }
        // Without this, a renamed key prefix would leave nothing to check for the language and the
        // test would still pass.
        EXPECT_GT(found, 0) << language;
    }
    for (const std::string& text : texts)
        for (char32_t c : Engine::DecodeUtf8(text)) {
            if (c == U' ') continue;
            EXPECT_TRUE(font->GetGlyph(c).provided) << "U+" << std::hex << static_cast<int>(c) << " of " << text;
        }
}

}  // namespace
