// Every animation controller of the battle, played state by state under small and large frame steps: each
// callback the turn flow waits for fires exactly once per play, and every state leaves a sound pose.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/content/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "game/field/FlagBehaviour.h"
#include "game/field/FxBehaviour.h"
#include "game/field/HintBehaviour.h"
#include "game/field/MonsterCoinBehaviour.h"
#include "tests/game/field/FieldTestWorld.h"

namespace {

using namespace Korvane;

/// Stands in for the components that receive the clips' callbacks (Player, Monster): counts each one.
class CallbackProbe : public Engine::Component {
public:
    // Each binding owns a copy of its name, so it does not depend on the caller's list staying
    // alive. Setting the count to zero also starts a repeated Listen afresh.
    void Listen(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            counts[name] = 0;
            BindMessage(name, [this, n = std::string(name)] { ++counts[n]; });
        }
    }
    std::map<std::string, int> counts;
};

// The frame step has to be known before the world is built, so it travels through the options and
// not through a later setter.
Testing::HeadlessWorldOptions WithStep(double step) {
    Testing::HeadlessWorldOptions o;
    o.fixedDelta = step;
    return o;
}

class AnimationCallbacks : public FieldTesting::FieldTest, public ::testing::WithParamInterface<double> {
protected:
    // GetParam is static and GoogleTest sets the parameter before it constructs the fixture, so it
    // can be used here although the parameter base is built after FieldTest.
    AnimationCallbacks() : FieldTest(WithStep(GetParam())) {}

    /// One frame enters the state; then the clip time runs `seconds` (whole frames, at least one).
    void Run(double seconds) {
        world.Step();
        world.Advance(seconds);
    }
};

TEST_P(AnimationCallbacks, Avatar) {
    Engine::GameObject* avatar = Instantiate("Prefab/Avatar2");
    ASSERT_NE(avatar, nullptr);
    auto* animator = avatar->GetComponent<Engine::Animator>();
    auto* probe = avatar->AddComponent<CallbackProbe>();
    probe->Listen({"OnHurtEnd", "OnStep", "OnDiedEnd"});
    world.Step();
    ASSERT_TRUE(animator->IsInState("avatar_idle"));

    // The second round shows that the callback fires again after the state has been left and
    // entered anew. Running far past the end of the clip shows that it does not repeat within one
    // play.
    for (int play = 1; play <= 2; ++play) {
        animator->SetInteger("State", 3);
        Run(0.4);
        Run(2);
        EXPECT_EQ(probe->counts["OnHurtEnd"], play);
        animator->SetInteger("State", 4);  // as the player's OnHurtEnd does
        Run(0.1);
        EXPECT_TRUE(animator->IsInState("avatar_idle"));
    }

    animator->SetInteger("State", 1);
    world.Step();
    ASSERT_TRUE(animator->IsInState("avatar_run"));
    const double entered = W().GetClock().Time();
    world.Advance(6.0);
    animator->SetInteger("State", 2);
    world.Step();  // the clip runs on through this frame, then leaves
    ASSERT_TRUE(animator->IsInState("avatar_idle"));
    const double ran = W().GetClock().Time() - entered;
    // Footfalls come at 0.3, 0.9, 1.5 and so on. With 0.1 s frames the state runs 6.1 s: 5.8 / 0.6
    // gives 9, plus the first makes 10. With 0.5 s frames it runs 6.5 s and gives 11. The small
    // addend keeps a quotient that should be whole from being rounded down.
    const int loops = static_cast<int>(std::floor((ran - 0.3) / 0.6 + 1e-6)) + 1;  // one footfall at 0.3 of each
    EXPECT_GE(loops, 10);
    EXPECT_EQ(probe->counts["OnStep"], loops);
    // Three more seconds in idle must add no footfall.
    Run(3);
    EXPECT_EQ(probe->counts["OnStep"], loops);

    animator->SetInteger("State", 5);
    Run(5);
    EXPECT_EQ(probe->counts["OnDiedEnd"], 1);
    const auto* body = avatar->Find("avatar_body")->GetComponent<Engine::SpriteRenderer>();
    EXPECT_NEAR(body->GetColor().a, 0, 1e-3) << "the dead avatar has faded";
    animator->SetInteger("State", 6);  // revived
    Run(0.5);
    EXPECT_TRUE(animator->IsInState("avatar_idle"));
    // Idle has to restore what the death clip changed, here the alpha, so a revived avatar does
    // not stay invisible.
    EXPECT_NEAR(body->GetColor().a, 1, 1e-3);
    EXPECT_NEAR(avatar->GetTransform()->GetLocalScale().x, 1, 1e-3);
    EXPECT_EQ(body->GetSprite()->Name(), "avatar_body");
    EXPECT_EQ(probe->counts["OnDiedEnd"], 1);
    EXPECT_EQ(probe->counts["OnHurtEnd"], 2);
}

TEST_P(AnimationCallbacks, Monster) {
    Engine::GameObject* monster = W().CreateGameObject("monster");
    monster->AddComponent<Engine::SpriteRenderer>()->SetSprite(Engine::Sprites::Load("Art/Atlas/MonsterSpriteAtlas/monster_green_slime"));
    auto* animator = monster->AddComponent<Engine::Animator>();
    animator->SetController("Animation/Monster/monster_anim");
    auto* probe = monster->AddComponent<CallbackProbe>();
    probe->Listen({"OnAttackEnd", "OnHurtEnd", "OnDieEnd"});
    world.Step();
    ASSERT_TRUE(animator->IsInState("monster_idle"));

    // Every attack the monster table names, played by name.
    auto table = W().GetResources().LoadJson("Config/ConfigMonster");
    ASSERT_TRUE(table && table->is_array());
    std::vector<std::string> attacks;
    for (const auto& row : *table) {
        const std::string name = row.at("AtkAnim").get<std::string>();
        // Table rows may share an attack; each name is played once, in the order of first
        // appearance.
        if (std::find(attacks.begin(), attacks.end(), name) == attacks.end()) attacks.push_back(name);
    }
    ASSERT_FALSE(attacks.empty());
    int played = 0;
    for (const std::string& attack : attacks) {
        // Stops the test if the table names a state the controller lacks, before that name is
        // played.
        ASSERT_GE(animator->GetController()->FindState(attack), 0) << attack;
        animator->Play(attack, 0, 0);
        Run(3);
        // GoogleTest evaluates each argument once, so the increment inside the macro is sound. The
        // running total also catches a callback that an earlier attack fires late.
        EXPECT_EQ(probe->counts["OnAttackEnd"], ++played) << attack;
        EXPECT_TRUE(animator->IsInState("monster_idle")) << attack;
        EXPECT_NEAR(monster->GetTransform()->GetLocalPosition().x, 0, 1e-3) << attack << " ends where it began";
    }

    // A hurt restarted by a second hit ends once.
    animator->SetInteger("State", 10);
    world.Step();
    ASSERT_TRUE(animator->IsInState("monster_hurt"));
    // Advance moves by whole frames, at least one, so with steps of 0.5 s or 2.5 s it could not
    // stop at 0.2 s. Those two steps check a single uninterrupted hurt instead.
    if (GetParam() < 0.3) {
        world.Advance(0.2);
        ASSERT_EQ(probe->counts["OnHurtEnd"], 0);
        // Restarts the clip before its callback has fired, so the two hits together must produce
        // one OnHurtEnd.
        animator->Play("monster_hurt", 0, 0);
    }
    world.Advance(3);
    EXPECT_EQ(probe->counts["OnHurtEnd"], 1);
    animator->SetInteger("State", 11);
    Run(0.1);
    EXPECT_TRUE(animator->IsInState("monster_idle"));

    animator->SetInteger("State", 12);
    Run(4);
    EXPECT_EQ(probe->counts["OnDieEnd"], 1);
    EXPECT_NEAR(monster->GetComponent<Engine::SpriteRenderer>()->GetColor().a, 0, 1e-3);
    EXPECT_EQ(probe->counts["OnHurtEnd"], 1);
    // Repeats the earlier totals, to show that dying sets off no hurt or attack callback.
    EXPECT_EQ(probe->counts["OnAttackEnd"], played);
}

TEST_P(AnimationCallbacks, EffectPlayer) {
    Engine::GameObject* go = Instantiate("Prefab/fx");
    auto* fx = go->GetComponent<FxBehaviour>();
    int ends = 0;
    fx->OnAnimaEnd = [&] { ++ends; };
    world.Step();
    fx->PlayHeal();
    Run(3);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(go->Find("heal")->ActiveSelf());
    fx->PlayStandby();
    Run(3);
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(go->Find("standby")->ActiveSelf());
    fx->PlayHeal();  // a second play of the same effect ends again
    Run(3);
    EXPECT_EQ(ends, 3);
    fx->PlayHit();
    Run(3);
    // A hit effect does not report its end: the count stays at the three from heal, standby and
    // heal.
    EXPECT_EQ(ends, 3);
}

TEST_P(AnimationCallbacks, Banner) {
    FieldTesting::MessageLog log;
    log.Listen<PlayerTurnAvailableEvent>();
    log.Listen<MonsterTurnAvailableEvent>();
    Engine::GameObject* go = Instantiate("Prefab/UI/Flag", MakeUpperCanvas()->GetTransform());
    auto* flag = go->GetComponent<FlagBehaviour>();
    auto* probe = go->AddComponent<CallbackProbe>();
    probe->Listen({"OnInEnd", "OnOutEnd"});
    world.Step();
    for (int banner = 1; banner <= 3; ++banner) {
        // The text is all that differs between plays, and it decides which event is sent. Banners
        // 1 and 3 are the player's and banner 2 the enemy's, hence the two player events counted
        // below.
        flag->SetText(banner % 2 ? "Your Turn!" : "Enemy's Turn!");
        Run(6);
        EXPECT_EQ(probe->counts["OnInEnd"], banner);
        // One message per banner over both classes, so a banner can send neither both events nor
        // the same one twice.
        EXPECT_EQ(static_cast<int>(log.delivered.size()), banner);
    }
    EXPECT_EQ(probe->counts["OnOutEnd"], 0) << "only the entrance hands the turn over";
    EXPECT_EQ(log.Count("PlayerTurnAvailableEvent"), 2);
    EXPECT_TRUE(go->GetComponent<Engine::Animator>()->IsInState("flag_out"));
    EXPECT_GT(go->GetRectTransform()->AnchoredPosition().x, 720) << "the banner has left the screen";
}

TEST_P(AnimationCallbacks, HintBubble) {
    Engine::GameObject* go = Instantiate("Prefab/Hint");
    auto* probe = go->AddComponent<CallbackProbe>();
    probe->Listen({"OnHintEnd"});
    auto* animator = go->GetComponent<Engine::Animator>();
    world.Step();
    for (int play = 1; play <= 2; ++play) {
        animator->SetInteger("State", 1);
        Run(4);
        EXPECT_EQ(probe->counts["OnHintEnd"], play);
        // The test sets only 1; the hint itself moves the value to 2. That change is what allows
        // the next pass to set 1 and play the clip again.
        EXPECT_EQ(animator->GetInteger("State"), 2) << "the hint hides itself when its clip ends";
        EXPECT_NEAR(go->GetComponent<Engine::SpriteRenderer>()->GetColor().a, 0, 1e-3);
    }
}

TEST_P(AnimationCallbacks, CoinFades) {
    Engine::GameObject* go = Instantiate("Prefab/Coin");
    auto* coin = go->GetComponent<MonsterCoinBehaviour>();
    auto* sr = go->GetComponent<Engine::SpriteRenderer>();
    world.Step();
    EXPECT_NEAR(sr->GetColor().a, 0, 1e-3) << "hidden until a monster dies";
    for (int play = 0; play < 2; ++play) {
        coin->Fade();
        // Checked with no frame in between, so Fade has to enter the state during the call.
        EXPECT_TRUE(go->GetComponent<Engine::Animator>()->IsInState("fade"));
        Run(3);
        EXPECT_NEAR(sr->GetColor().a, 0, 1e-3);
        // At 1 or more the clip has played to its end. The second pass calls Fade from this
        // finished state and must get a full play again.
        EXPECT_GE(go->GetComponent<Engine::Animator>()->GetCurrentAnimatorStateInfo().normalizedTime, 1);
    }
}

// The largest step spans several 0.6 s run loops, so one frame has to fire several footfalls, and
// it can carry a shorter clip past its end at once.
INSTANTIATE_TEST_SUITE_P(FrameSteps, AnimationCallbacks, ::testing::Values(1.0 / 60, 0.1, 0.5, 2.5),
                         [](const ::testing::TestParamInfo<double>& p) {
                             // Test names allow no decimal point, so the step is cut to whole
                             // milliseconds: 1/60 becomes Step16ms. Two steps that agree in whole
                             // milliseconds would clash.
                             return "Step" + std::to_string(static_cast<int>(p.param * 1000)) + "ms";
                         });

}  // namespace
