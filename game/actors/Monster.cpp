/*
 * Runs one enemy's side of the turn battle. Initialize scales the stats, parses the act script and
 * subscribes to the turn events; from then on a monster turn goes from the event through
 * ExecuteAction and ActionDisplay to an animation or effect, whose end comes back to
 * OnActionExecuteEnd. That method moves curTurnCount on and posts the turn's end. Damage takes
 * another path: DealDamage drives the animator, and the end of the hurt clip hands the turn over,
 * at once or after the shot's last bullet. The two paths share curHp, the defence value and the
 * hand-over flags.
 */
#include "game/actors/Monster.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "game/actors/MonsterManager.h"
#include "game/data/ActScript.h"
#include "game/interface/ComponentProvider.h"
#include "game/events/BattleEvents.h"
#include "game/events/BattleBus.h"
#include "game/field/DamageBehaviour.h"
#include "game/field/DamageDisplayManager.h"
#include "game/field/FxBehaviour.h"
#include "game/field/HintBehaviour.h"
#include "game/field/HpBarBehaviour.h"
#include "game/field/IndicatorHolderBehaviour.h"
#include "game/field/MonsterCoinBehaviour.h"
#include "game/field/MonsterIndicatorBehaviour.h"
#include "game/utility/PixelTo3D.h"

namespace Korvane {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative char values.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Fit only for comparing names within one run: std::hash promises no stable value between runs, so
// never save or send it.
size_t NameHash(std::string_view name) { return std::hash<std::string_view>{}(name); }

}  // namespace

// The hash of the hurt state's name is computed once here and compared in DealDamage. The bound
// names must match the messages sent to the monster, since the attack, hurt and death endings
// arrive through them.
Monster::Monster() : animatorHurtHash(NameHash(HurtStateName)) {
    BindMessage("OnAttackEnd", [this] { OnAttackEnd(); });
    BindMessage("OnHurtEnd", [this] { OnHurtEnd(); });
    BindMessage("OnDieEnd", [this] { OnDieEnd(); });
}

bool Monster::IsKnownAct(const std::string& name) { return ActScript::IsKnownAct(name); }

// Both lists grow in step, so acts[i] and icons[i] describe the same entry. Entries are appended,
// not replaced, which is why Initialize clears the lists first.
bool Monster::FillAction(const std::string& script, std::vector<ActionClass>& acts,
                         std::vector<std::vector<std::string>>& icons, std::string& error) {
    ActScript::Parsed parsed = ActScript::Parse(script);
    if (!parsed.Ok()) {
        error = parsed.Error;
        return false;
    }
    for (const std::string& warning : parsed.Warnings) Engine::Log::Warning("Monster: act script: " + warning);
    for (ActScript::Entry& entry : parsed.Entries) {
        acts.push_back(ActionClass{entry.Name, entry.Value, std::move(entry.SubActs)});
        icons.push_back(std::move(entry.Icons));
    }
    return true;
}

// Info must be filled in before this runs, as stats and script are read from it. Widgets that are
// already set are kept.
void Monster::Initialize() {
    Engine::GameObject* go = GetGameObject();
    if (!HintBhv) HintBhv = go->GetComponentInChildren<HintBehaviour>(true);
    if (!HpBar) HpBar = go->GetComponentInChildren<HpBarBehaviour>(true);
    if (!IndicatorHolder) IndicatorHolder = go->GetComponentInChildren<IndicatorHolderBehaviour>(true);
    if (!Fx) Fx = go->GetComponentInChildren<FxBehaviour>(true);

    // The scales are percentages: Hp 200 with HpScale 150 gives 300 HP.
    hpMax = curHp = static_cast<float>(Info.Config.Hp * Info.ScaleConfig.HpScale) * 0.01f;
    Atk = originAtk = static_cast<float>(Info.Config.Atk * Info.ScaleConfig.AtkScale) * 0.01f;
    AtkFactor = DefaultAtkFactor;
    DefensivePower = DefaultDefense;
    if (HpBar) HpBar->Initialize(hpMax, hpMax, 0);
    // Guard, heal and standby only start an effect; this callback is how their acts get back to
    // OnActionExecuteEnd.
    if (Fx) Fx->OnAnimaEnd = [this] { OnActionExecuteEnd(); };

    actions.clear();
    ActionStrList.clear();
    std::string error;
    if (!FillAction(Info.Config.Act, actions, ActionStrList, error)) {
        Engine::Log::Error("Monster " + std::to_string(Info.Config.Id) + ": bad act script \"" + Info.Config.Act +
                           "\": " + error);
        actions.clear();
        ActionStrList.clear();
        return;
    }
    FillIndicator();

    // Reached only with a parsed script, so a monster whose script failed hears no turn events.
    listeners.Listen<MonsterTurnAvailableEvent>(this, &Monster::OnMonsterTurnAvailable);
    listeners.Listen<PlayerTurnAvailableEvent>(this, &Monster::OnPlayerTurnAvailable);
    listeners.Listen<PlayerTurnEndEvent>(this, &Monster::OnPlayerTurnEnd);
}

void Monster::FillIndicator() {
    indicators.clear();
    if (!IndicatorHolder) return;
    for (MonsterIndicatorBehaviour* indicator : IndicatorHolder->SetIndicators(ActionStrList))
        indicators.emplace_back(indicator);
    int count = static_cast<int>(indicators.size());
    // The count test comes first because a remainder by zero is undefined.
    if (count > 0 && indicators[curTurnCount % count]) indicators[curTurnCount % count]->WaitExecute();
}

// The script repeats: with three entries, curTurnCount 4 gives entry 1. An empty script gives an
// act with an empty name.
Monster::ActionClass Monster::GetAction() const {
    if (actions.empty()) return {};
    return actions[static_cast<size_t>(curTurnCount) % actions.size()];
}

void Monster::ExecuteAction() { ExecuteAction(GetAction()); }

// Composite acts call this again for the act they pick, passing an empty sub-act list. The loop
// runs at most twice, the second time after the used random acts were cleared.
void Monster::ExecuteAction(const ActionClass& act) {
    while (true) {
        // Each act starts from the defaults, so a guard or a critical bonus lasts until the
        // monster's next act and no longer.
        AtkFactor = DefaultAtkFactor;
        DefensivePower = DefaultDefense;
        Atk = originAtk;
        if (act.ActName == "crtAtk") {
            AtkFactor = DefaultCrtAtkFactor;
            Atk = originAtk * DefaultCrtAtkFactor;
        } else if (act.ActName == "guard") {
            DefensivePower = DefaultDefenseInGuard;
        } else if (act.ActName == "rndAct") {
            // Random acts are drawn without repeats: from atk, guard and heal, once atk and heal
            // are used only guard is left, and the fourth draw starts afresh. The used names are
            // shared by the script's rndAct entries, so a name drawn by one is also barred for
            // another until the list is cleared.
            std::vector<std::string> candidates;
            for (const std::string& name : act.SubActName)
                if (std::find(executedRndActions.begin(), executedRndActions.end(), name) ==
                    executedRndActions.end())
                    candidates.push_back(name);
            if (candidates.empty()) {
                executedRndActions.clear();
                if (act.SubActName.empty()) {
                    // Nothing to pick even after a reset: treat it as an act without effect.
                    Engine::Log::Warning("Monster: rndAct lists no acts; it does nothing");
                    StartRoutine(DelayedStep([this] { OnActionExecuteEnd(); }));
                    return;
                }
                continue;
            }
            // The upper bound has to be exclusive, as the result indexes candidates directly.
            int index = Engine::Random::Source().Range(0, static_cast<int>(candidates.size()));
            executedRndActions.push_back(candidates[static_cast<size_t>(index)]);
            ExecuteAction(ActionClass{candidates[static_cast<size_t>(index)], 0, {}});
        } else if (act.ActName == "doubleAct") {
            // The first half starts now; the second waits in actQue until OnActionExecuteEnd takes
            // it. Sub-acts after the second are ignored.
            if (!act.SubActName.empty()) ExecuteAction(ActionClass{act.SubActName[0], 0, {}});
            if (act.SubActName.size() > 1) actQue.push_back(act.SubActName[1]);
        }
        break;
    }
    // For rndAct and doubleAct this returns at once, because the nested call has already shown the
    // real act.
    ActionDisplay(act.ActName);
}

void Monster::ActionDisplay(const std::string& actName) {
    if (actName == "doubleAct" || actName == "rndAct") return;
    if (Fx) Fx->StopGuard();
    // Lowercasing turns crtAtk into crtatk, so one test catches both attacks.
    if (Lower(actName).find("atk") != std::string::npos) {
        // The clip and the routine run side by side: AtkPoint is the delay from the start of the
        // act to the hit. The act itself ends with the OnAttackEnd message, not with the routine.
        if (Engine::Animator* animator = GetAnimator()) animator->Play(Info.Config.AtkAnim, 0, 0);
        StartRoutine(AttackRoutine(Info.Config.AtkPoint.value_or(0.0f), actName == "crtAtk"));
        return;
    }
    std::function<void()> step;
    if (actName == "guard") {
        step = [this] {
            if (Fx) Fx->PlayGuard();
        };
    } else if (actName == "heal") {
        // With hpMax 300 this heals 90.
        step = [this] {
            if (Fx) Fx->PlayHeal();
            HealHp(hpMax * DefaultHealPercent);
        };
    } else if (actName == "standby") {
        step = [this] {
            if (Fx) Fx->PlayStandby();
        };
    } else {
        // Unknown acts would otherwise never end the turn; they count as an act without effect.
        Engine::Log::Warning("Monster: unknown act \"" + actName + "\"; it does nothing");
        step = [this] { OnActionExecuteEnd(); };
    }
    StartRoutine(DelayedStep(std::move(step)));
}

// The step is taken by value so that it lives in the coroutine's frame; a reference would dangle
// once the caller returned during the wait.
Engine::Routine Monster::DelayedStep(std::function<void()> step) {
    co_await Engine::Wait::Seconds(halfSeconds);
    if (step) step();
}

Engine::Routine Monster::AttackRoutine(float delay, bool critical) {
    co_await Engine::Wait::Seconds(delay);
    // Read after the wait, so it is the attack value at the moment of the hit. The centre's
    // current monster takes precedence over this one's own value.
    float damage = Atk;
    if (IMonsterCenter* center = ComponentProvider::MonsterCenter())
        if (Monster* current = center->GetCurMonster()) damage = current->Atk;
    // The effect name is built from the config: AtkFx "claw" becomes "claw_crt" or
    // "claw_normative".
    PostBattleMessage(std::make_shared<MonsterHitEvent>(damage, Info.Config.AtkFx + "_" + (critical ? "crt" : "normative"),
                                           critical));
    if (ISoundCenter* sound = ComponentProvider::SoundCenter()) sound->PlayBattleSound(Info.Config.AtkSFx);
}

// Closes an act and, when nothing is queued, the turn. With three entries, turns 0, 1 and 2 mark
// their indicators as executed; turn 3 is entry 0 again, so the whole row is reset and the random
// acts become available anew.
void Monster::OnActionExecuteEnd() {
    int count = static_cast<int>(actions.size());
    if (count == 0) return;
    int i = curTurnCount % count;
    // There may be fewer indicators than acts, for instance none without a holder, and a reference
    // may have gone empty; both give nullptr.
    auto indicator = [this](int at) -> MonsterIndicatorBehaviour* {
        return at < static_cast<int>(indicators.size()) ? indicators[static_cast<size_t>(at)].Get() : nullptr;
    };
    if (curTurnCount == 0 || i != 0) {
        if (MonsterIndicatorBehaviour* ind = indicator(i)) ind->Executed();
    } else {
        for (auto& ind : indicators)
            if (ind) ind->ResetState();
        executedRndActions.clear();
    }
    // The second half of a double act belongs to the same turn, so this returns before
    // curTurnCount moves. If the player has died meanwhile, the half is dropped and no turn end is
    // posted.
    if (!actQue.empty()) {
        std::string next = actQue.front();
        actQue.pop_front();
        if (!PlayerAlive || PlayerAlive()) ExecuteAction(ActionClass{next, 0, {}});
        return;
    }
    // Wraps to the first indicator after the last entry: i 2 of 3 gives 0.
    if (MonsterIndicatorBehaviour* ind = indicator((i + 1) % count)) ind->WaitExecute();
    curTurnCount += 1;
    for (auto& ind : indicators)
        if (ind) ind->Active(false);
    // Posted last, when curTurnCount already points at the next act, which OnPlayerTurnAvailable
    // reads for its hint.
    PostBattleMessage<MonsterTurnEndEvent>();
}

void Monster::OnMonsterTurnAvailable(const EventMessage&) {
    if (curHp <= 0) return;  // a dying monster never acts
    for (auto& ind : indicators)
        if (ind) ind->Active(true);
    if (ExistGuide && ExistGuide())
        StartRoutine(WaitGuideThenAct());
    else
        ExecuteAction(GetAction());
}

// Polls, so the act may start up to half a second after the guide closes. The entry is looked up
// only after the wait.
Engine::Routine Monster::WaitGuideThenAct() {
    while (ExistGuide && ExistGuide()) co_await Engine::Wait::Seconds(halfSeconds);
    ExecuteAction(GetAction());
}

// Opens the next hand-over by clearing both flags. GetAction here is the act the monster will play
// after this player turn.
void Monster::OnPlayerTurnAvailable(const EventMessage&) {
    turnStarted = false;
    handOverHeld = false;
    if (GetAction().ActName == "standby" && HintBhv) HintBhv->ShowHint();
}

void Monster::OnPlayerTurnEnd(const EventMessage&) {
    if (HintBhv) HintBhv->HideHint();
}

// DefensivePower is not applied here; value is passed on as it comes. The HP bar's answer becomes
// curHp when there is a bar; otherwise the result stops at 0, so a hit of 50 on 30 HP leaves 0.
bool Monster::DealDamage(float value, bool crucialOrCritical) {
    if (Fx) Fx->StopGuard();
    float remaining = HpBar ? HpBar->DealDamage(value) : std::max(0.0f, curHp - value);
    curHp = remaining;
    if (curHp <= 0 && Coin) Coin->Fade();
    if (Engine::Animator* animator = GetAnimator()) {
        // A hit during the hurt clip restarts that clip instead of setting the parameter again. A
        // killing hit takes the other branch even then, so the death state is set.
        if (remaining > 0 && NameHash(animator->CurrentStateName()) == animatorHurtHash)
            animator->Play(HurtStateName, 0, 0);
        else
            animator->SetInteger(AnimatorParameter, remaining > 0 ? StateHurt : StateDie);
    }
    ShowDamage(value, crucialOrCritical);
    if (crucialOrCritical) PlayShock();
    return remaining <= 0;
}

void Monster::ShowDamage(float value, bool crucialOrCritical) {
    DamageDisplayManager* pool = DamageDisplayManager::Instance();
    DamageBehaviour* number = pool ? pool->Get() : nullptr;
    if (!number) return;
    Engine::Vector3 at = HpBar ? Utility::PixelTo3D::ParseToScreen(HpBar->GetTransform()->GetPosition())
                               : Engine::Vector3{};
    at.x += -40 * Utility::PixelTo3D::WidthFactor();
    at.y += 80 * Utility::PixelTo3D::HeightFactor();
    at.z = 0;
    number->GetTransform()->SetLocalPosition(at);
    // The guard value outlives StopGuard, which ends only the effect, so hits on a guarding
    // monster are still shown as shielded. Shield wins over critical in the number's look. The
    // tolerance avoids an exact float comparison.
    bool shield = std::fabs(DefensivePower - DefaultDefenseInGuard) < 1e-5f;
    number->SetValue(value, shield, !shield && crucialOrCritical);
}

void Monster::HealHp(float value) {
    if (HpBar)
        curHp = HpBar->GainHP(value);
    else
        curHp = std::min(hpMax, curHp + value);
}

// Within this class only the guard act lowers the value below 1, to 0.5, and the next act restores
// it.
bool Monster::InDefense() const { return DefensivePower < DefaultDefense; }

// Knocks the parent sideways by 50 design pixels per unit of weight. PxPos is not updated, so
// repeated calls all aim from the spawn place and do not add up.
void Monster::Boom(float weight) {
    Engine::Transform* parent = GetTransform()->GetParent();
    if (!parent) return;
    using Utility::PixelTo3D;
    float target = static_cast<float>(PxPos.x) + weight * BoomOffsetStep;
    float y = static_cast<float>(PxPos.y);
    // The screen's right edge in design pixels, the unit of PxPos and of Parse: the window's own width in pixels
    // would put the edge at 450 on a 450-wide window and throw a monster at 544 back towards the player.
    float width = static_cast<float>(PixelTo3D::DesignWidth);
    // Overshoot is mirrored at the edge: were the width 640, a target of 700 would move to 640 and
    // then back to 580.
    if (target > width) {
        Engine::Sequence::Create()
            .Append(Engine::Tween::Move(parent, PixelTo3D::Parse({width, y}), 0.2f).SetEase(Engine::Ease::OutQuint))
            .Append(Engine::Tween::Move(parent, PixelTo3D::Parse({2 * width - target, y}), 0.2f)
                        .SetEase(Engine::Ease::InQuint));
    } else {
        Engine::Tween::Move(parent, PixelTo3D::Parse({target, y}), 0.3f).SetEase(Engine::Ease::Linear);
    }
}

// Each offset is taken from the same starting y and the last leg returns to it, so the 0.4 s shake
// ends where it began.
void Monster::PlayShock() {
    Engine::Transform* parent = GetTransform()->GetParent();
    if (!parent) return;
    float y = parent->GetLocalPosition().y;
    Engine::Sequence::Create()
        .Append(Engine::Tween::LocalMoveY(parent, y + 0.3f, 0.1f))
        .Append(Engine::Tween::LocalMoveY(parent, y, 0.1f))
        .Append(Engine::Tween::LocalMoveY(parent, y - 0.3f, 0.1f))
        .Append(Engine::Tween::LocalMoveY(parent, y, 0.1f));
}

void Monster::OnAttackEnd() { OnActionExecuteEnd(); }

void Monster::OnHurtEnd() {
    if (Engine::Animator* animator = GetAnimator()) animator->SetInteger(AnimatorParameter, StateHurtEnd);
    // A shot's bullets come 0.6 s apart, longer than this clip: the turn goes over once, after the shot's last
    // hit (or its last bullet's death), and never from a monster that died.
    if (curHp <= 0 || turnStarted) return;
    IBulletCenter* bullets = ComponentProvider::BulletCenter();
    // Bullets still under way may hurt the monster again, so the hand-over is only noted here and
    // OnShotEnd carries it out. Without a bullet centre the turn passes at once.
    if (bullets && bullets->ShotPending()) {
        handOverHeld = true;
        return;
    }
    HandOverTurn();
}

void Monster::OnShotEnd() {
    if (handOverHeld && curHp > 0 && !turnStarted) HandOverTurn();
}

void Monster::HandOverTurn() {
    // Set before posting, so a hurt that ends while listeners react cannot hand over a second
    // time.
    turnStarted = true;
    handOverHeld = false;
    PostBattleMessage<MonsterTurnStartEvent>();
}

void Monster::OnDieEnd() {
    // Sent before Destroy is called, so the death is announced ahead of the object's removal.
    PostBattleMessage<MonsterDiedEvent>();
    GetGameObject()->GetWorld().Destroy(GetGameObject());
}

// Routines and listeners hold this pointer; stopping both keeps them from running on a destroyed
// monster.
void Monster::OnDestroy() {
    StopAllRoutines();
    listeners.Clear();
}

// Looked up on every call, since the factory adds the Animator after the Monster. It may be
// nullptr, and callers check.
Engine::Animator* Monster::GetAnimator() const { return GetGameObject()->GetComponent<Engine::Animator>(); }

void RegisterActorComponents() {
    Engine::ComponentRegistry::Register<Monster>("Monster");
    Engine::ComponentRegistry::Register<MonsterManager>("MonsterManager");
    ComponentProvider::BindManager<IMonsterCenter, MonsterManager>();
}

}  // namespace Korvane
