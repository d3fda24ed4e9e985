// Damage numbers: their text, their three styles, their 1.5 s life, and the pool that reuses them.
#include <gtest/gtest.h>

#include <ostream>
#include <set>

#include "engine/ui/CanvasGroup.h"
#include "game/field/DamageBehaviour.h"
#include "game/field/DamageDisplayManager.h"
#include "game/field/OutlineText.h"
#include "tests/game/field/FieldTestWorld.h"

namespace {

using Korvane::DamageBehaviour;
using Korvane::DamageDisplayManager;

// Checks damage numbers from the formatted string up to the pooled object on screen. The format
// cases need no world. The pool tests take a number with Get, fill it with SetValue and let
// simulated time run until it goes back to the idle list by itself. Nothing is returned by hand,
// so the waits between steps decide whether the next Get reuses an object or makes one.
struct FormatCase {
    double damage;
    const char* text;
};

// GoogleTest finds this overload by argument type and prints a failing case as "12345 -> 12.3K"
// rather than as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.damage << " -> " << c.text; }

class DamageFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DamageFormat, Text) { EXPECT_EQ(DamageBehaviour::FormatDamage(GetParam().damage), GetParam().text); }

// Values below 10000 lose their fraction toward zero: 7.9 gives 7, and -0.4 gives 0 without a
// minus sign. From 10000 on there is one decimal and a unit. 9999999 still counts in thousands,
// and 9999.999 rounds up to 10000.0K. Infinity falls back to 0 instead of reaching the text.
INSTANTIATE_TEST_SUITE_P(Values, DamageFormat,
                         ::testing::Values(FormatCase{0, "0"}, FormatCase{7.9, "7"}, FormatCase{9999.9, "9999"},
                                           FormatCase{-3.5, "-3"}, FormatCase{-0.4, "0"}, FormatCase{10000, "10.0K"},
                                           FormatCase{12345, "12.3K"}, FormatCase{9999999, "10000.0K"},
                                           FormatCase{25000000, "25.0M"}, FormatCase{3000000000.0, "3.0B"},
                                           FormatCase{std::numeric_limits<double>::infinity(), "0"}));

class DamagePool : public FieldTesting::FieldTest {
protected:
    // The canvas exists before the first Get, so the holder can be placed under it.
    void SetUp() override {
        canvas = MakeUpperCanvas();
        pool = DamageDisplayManager::Instance();
        ASSERT_NE(pool, nullptr);
    }
    Engine::GameObject* canvas = nullptr;
    DamageDisplayManager* pool = nullptr;
};

TEST_F(DamagePool, ANumberShowsAfterTheLayoutSettlesAndReturnsAfterOneAndAHalfSeconds) {
    DamageBehaviour* d = pool->Get();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetTransform()->GetParent()->GetGameObject()->Name(), "Damages");
    EXPECT_EQ(d->GetTransform()->GetParent()->GetParent(), canvas->GetTransform());
    d->SetValue(12345, false, false);
    EXPECT_EQ(d->DamageText()->GetText(), "12.3K");
    // The text is set at once, but the number stays transparent until the layout has had its
    // frames, which hides a wrongly sized first picture.
    EXPECT_FLOAT_EQ(d->Group()->GetAlpha(), 0);
    world.Step(2);
    EXPECT_FLOAT_EQ(d->Group()->GetAlpha(), 1);
    world.Advance(1.3);
    EXPECT_TRUE(d->GetGameObject()->ActiveSelf());
    EXPECT_EQ(pool->IdleCount(), 0u);
    // The two steps plus 1.3 s fall short of the 1.5 s life; another 0.3 s passes it, and the
    // number must be both inactive and idle.
    world.Advance(0.3);
    EXPECT_FALSE(d->GetGameObject()->ActiveSelf());
    EXPECT_EQ(pool->IdleCount(), 1u);
}

TEST_F(DamagePool, StylesForShieldCriticalAndNormalHits) {
    Engine::Color lime, purple;
    ASSERT_TRUE(Engine::Color::TryParseHex("#C2F613", lime));
    ASSERT_TRUE(Engine::Color::TryParseHex("#9A64F2", purple));

    DamageBehaviour* shield = pool->Get();
    // The second argument marks a shield hit and the third a critical one. Both are set here to
    // show which style takes precedence.
    shield->SetValue(20, true, true);
    EXPECT_TRUE(shield->ShieldIcon()->ActiveSelf());
    EXPECT_EQ(shield->DamageText()->GetColor(), purple);
    EXPECT_FALSE(shield->DamageText()->GetOutline()) << "the shield style uses the plain face";
    EXPECT_FALSE(shield->ExplodeImage()->Enabled()) << "the shield style wins over the critical one";

    // No time has passed, so the earlier number is still in use and this is another object. The
    // checks also show that SetValue applies the style immediately, without waiting for a frame.
    DamageBehaviour* critical = pool->Get();
    critical->SetValue(20, false, true);
    EXPECT_FALSE(critical->ShieldIcon()->ActiveSelf());
    EXPECT_TRUE(critical->ExplodeImage()->Enabled());
    EXPECT_EQ(critical->DamageText()->GetColor(), lime);
    EXPECT_TRUE(critical->DamageText()->GetOutline());

    DamageBehaviour* normal = pool->Get();
    normal->SetValue(20, false, false);
    EXPECT_EQ(normal->DamageText()->GetColor(), Engine::Color::White());
    EXPECT_FALSE(normal->ExplodeImage()->Enabled());
    EXPECT_TRUE(normal->DamageText()->GetOutline());
}

TEST_F(DamagePool, ALongCriticalNumberWidensItsBurstAndAReusedNumberStartsClean) {
    DamageBehaviour* d = pool->Get();
    // Taken before any value is set, this is the size that reuse must bring back.
    const Engine::Vector2 origin = d->Rect()->SizeDelta();
    d->SetValue(25, false, true);  // a short number: the burst keeps its size
    world.Step(3);
    EXPECT_EQ(d->Rect()->SizeDelta(), origin);
    // Two seconds outlast the number's life. It is the pool's single object, so the next Get must
    // hand out the same pointer.
    world.Advance(2);

    DamageBehaviour* again = pool->Get();
    ASSERT_EQ(again, d);
    d->DamageText()->SetFontSize(120);  // a wide number: the burst must grow to hold it
    d->SetValue(8888, false, true);
    world.Step(3);
    const Engine::Vector2 wide = d->Rect()->SizeDelta();
    EXPECT_GT(wide.x, 173);
    EXPECT_NEAR(wide.y / wide.x, origin.y / origin.x, 1e-3) << "the height follows the width";
    world.Advance(2);

    // The test puts back the font size it changed. The burst size, the burst image and the
    // transparency are the pool's to reset, and they are checked before another SetValue could
    // cover up leftovers.
    d->DamageText()->SetFontSize(46);
    ASSERT_EQ(pool->Get(), d);
    EXPECT_EQ(d->Rect()->SizeDelta(), origin);
    EXPECT_FALSE(d->ExplodeImage()->Enabled());
    EXPECT_FLOAT_EQ(d->Group()->GetAlpha(), 0);
}

// Four waves of five make 20 requests. Each wave waits 1.6 s, past the life of its numbers, so
// waves two to four must be served from the five idle objects. The set of pointers and the
// holder's child count both confirm that no sixth was made.
TEST_F(DamagePool, ABurstOfHitsMakesObjectsOnlyUntilThePoolHoldsEnough) {
    std::set<DamageBehaviour*> made;
    for (int wave = 0; wave < 4; ++wave) {
        for (int i = 0; i < 5; ++i) {
            DamageBehaviour* d = pool->Get();
            ASSERT_NE(d, nullptr);
            d->SetValue(10 + i, false, false);
            made.insert(d);
        }
        world.Advance(1.6);
        EXPECT_EQ(pool->IdleCount(), 5u) << "wave " << wave;
    }
    EXPECT_EQ(made.size(), 5u);
    EXPECT_EQ(pool->Holder()->ChildCount(), 5);
}

TEST_F(DamagePool, NumbersDestroyedWithTheCanvasAreNotHandedOut) {
    DamageBehaviour* d = pool->Get();
    d->SetValue(5, false, false);
    world.Advance(1.6);
    ASSERT_EQ(pool->IdleCount(), 1u);
    // The UI root clears the canvases when it starts.
    W().Destroy(pool->Holder()->GetGameObject());
    world.Step();
    // The idle list held a number whose parent has been destroyed. Get must pass over it and build
    // a new one under a new "Damages" holder.
    DamageBehaviour* fresh = pool->Get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(fresh->GetTransform()->GetParent()->GetGameObject()->Name(), "Damages");
}

class DamageWithoutCanvas : public FieldTesting::FieldTest {};

// Without a canvas the numbers still run their full life and return to the pool. Three requests
// must produce one log entry, so a long battle does not flood the log. The count matches the
// message text exactly, so rewording it means changing this test too.
TEST_F(DamageWithoutCanvas, NumbersStillWorkAndTheMissingCanvasIsReportedOnce) {
    DamageDisplayManager* pool = DamageDisplayManager::Instance();
    for (int i = 0; i < 3; ++i) {
        DamageBehaviour* d = pool->Get();
        ASSERT_NE(d, nullptr);
        d->SetValue(7, false, false);
    }
    world.Advance(1.6);
    EXPECT_EQ(pool->IdleCount(), 3u);
    EXPECT_EQ(world.Log().Count("DamageDisplayManager: no object tagged UIUpperCanvas; damage numbers are not drawn"), 1);
}

}  // namespace
