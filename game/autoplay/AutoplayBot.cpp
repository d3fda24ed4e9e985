#include "game/autoplay/AutoplayBot.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "framework/core/IViewEventCenter.h"
#include "framework/core/UIComponentProvider.h"
#include "game/actors/Monster.h"
#include "game/interface/ComponentProvider.h"
#include "game/bullets/BulletInfo.h"
#include "game/data/DataCache.h"
#include "game/events/BattleEvents.h"
#include "game/events/EventManager.h"
#include "game/flight/Bullet.h"
#include "game/flight/BulletSpeedRank.h"
#include "game/player/Player.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiEvents.h"
#include "engine/ui/Toggle.h"
#include "game/ui/screens/battle/BattleView.h"
#include "game/ui/screens/battle/BulletItemBehaviour.h"
#include "game/ui/screens/guide/GuideView.h"
#include "game/ui/screens/guide/GuideViewController.h"
#include "game/ui/screens/home/HomeView.h"
#include "game/ui/screens/levelup/BulletLevelupBehaviour.h"
#include "game/ui/screens/levelup/LevelupView.h"
#include "game/ui/screens/reforge/BulletEffectBehaviour.h"
#include "game/ui/screens/reforge/BulletReforgeBehaviour.h"
#include "game/ui/screens/reforge/ReforgeStatusView.h"
#include "game/ui/screens/reforge/ReforgeView.h"
#include "game/ui/widgets/CloseBtnBehaviour.h"
#include "game/ui/screens/offline/OfflineView.h"
#include "game/ui/screens/title/PreView.h"
#include "game/ui/screens/result/StageClearView.h"
#include "game/ui/screens/result/StageFailView.h"
#include "game/ui/widgets/ScrollCircle.h"
#include "game/ui/widgets/ScrollSummoner.h"

namespace Korvane {

namespace {

template <class... T>
struct MessageList {};
using Watched = MessageList<BulletHitEvent, BulletDiedEvent, BulletAllDiedEvent, PlayerTurnStartEvent,
                            PlayerTurnAvailableEvent, PlayerTurnEndEvent, MonsterTurnStartEvent,
                            MonsterTurnAvailableEvent, MonsterHitEvent, MonsterTurnEndEvent, MonsterDiedEvent,
                            MapMoveEndEvent, StageGainEvent, StageFailEvent, StageRepeatEvent>;

template <class... T>
void ListenAll(MessageList<T...>, ListenerSet& listeners, AutoplayBot* bot, void (AutoplayBot::*handler)(const EventMessage&)) {
    (listeners.Listen<T>(bot, handler), ...);
}

/// Points worth aiming at on one hit area: each collider's centre, then a point near its edge facing the player.
void AreaPoints(Engine::GameObject* go, std::vector<Engine::Vector2>& centres, std::vector<Engine::Vector2>& edges) {
    if (!go) return;
    Engine::Transform* t = go->GetTransform();
    const Engine::Vector3 origin = t->GetPosition();
    for (auto* collider : go->GetComponents<Engine::Collider2D>()) {
        const Engine::ColliderShape2D shape = collider->ComputeShape(t->GetLossyScale());
        const Engine::Vector2 centre{origin.x + shape.center.x, origin.y + shape.center.y};
        centres.push_back(centre);
        const float halfWidth = shape.kind == Engine::ColliderShape2D::Kind::Circle ? shape.radius
                                                                                    : shape.halfExtents.x + shape.radius;
        edges.push_back({centre.x - 0.7f * halfWidth, centre.y});
    }
}

/// Half the ring's width in screen pixels (the canvases' world space), hidden as the pad may be.
float RingRadius(const UI::ScrollCircle& pad) {
    const Engine::RectTransform* rt = pad.GetTransform()->AsRect();
    if (!rt) return 0;
    Engine::Vector3 corners[4];
    rt->GetWorldCorners(corners);
    return (corners[3].x - corners[0].x) / 2;
}

/// Taps the button's centre with scripted pointer input, as a finger would; false when it is not on screen.
bool TapNow(Engine::Button* button) {
    if (!button || !button->GetGameObject()->ActiveInHierarchy()) return false;
    auto centre = Engine::ScriptedInput::CentreOf(button->GetGameObject());
    if (!centre) return false;
    Engine::ScriptedInput(Engine::World::Current()).Tap(*centre);
    return true;
}

template <class T>
T* LiveView() {
    T* view = Engine::World::Current().FindObjectOfType<T>();
    return view && !view->IsDoomed() && !view->GetGameObject()->IsDoomed() ? view : nullptr;
}

/// The first object of that name at or under root, inactive ones included: depth first, each object before
/// its children. Walked in place: the monster's tree is searched several times a frame while the bot aims.
Engine::GameObject* FindNamed(Engine::GameObject* root, const std::string& name) {
    if (root->Name() == name) return root;
    for (int i = 0, n = root->ChildObjectCount(); i < n; ++i)
        if (Engine::GameObject* found = FindNamed(root->ChildObject(i), name)) return found;
    return nullptr;
}

}  // namespace

std::string AutoplayBot::SummaryLine() const {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", stats.SimulatedSeconds);
    return "autoplay: stages cleared " + std::to_string(stats.StagesCleared) + ", turns " +
           std::to_string(stats.Turns) + ", shots " + std::to_string(stats.Shots) + ", hits " +
           std::to_string(stats.Hits) + ", player deaths " + std::to_string(stats.PlayerDeaths) +
           ", simulated seconds " + seconds + ", stages failed " + std::to_string(stats.StagesFailed) +
           ", manual reloads " + std::to_string(stats.Reloads) + ", levels bought " +
           std::to_string(stats.LevelUps) + ", rerolls " + std::to_string(stats.Rerolls);
}

std::vector<Engine::Vector2> AutoplayBot::AimPoints(const Monster& monster) {
    Engine::GameObject* go = monster.GetGameObject();
    std::vector<Engine::Vector2> vital, vitalEdges, normal, normalEdges;
    AreaPoints(FindNamed(go, "CriticalColl"), vital, vitalEdges);
    AreaPoints(FindNamed(go, "NormalColl"), normal, normalEdges);
    std::vector<Engine::Vector2> points;
    for (auto* list : {&vital, &vitalEdges, &normal, &normalEdges}) points.insert(points.end(), list->begin(), list->end());
    const Engine::Vector3 p = go->GetTransform()->GetPosition();
    points.push_back({p.x, p.y + 0.5f});
    return points;
}

Engine::Vector2 AutoplayBot::AimPoint(const Monster& monster) { return AimPoints(monster).front(); }

void AutoplayBot::Start() {
    random.Seed(Engine::World::Current().Config().seed ^ 0xA5F0A5F0ull);
    lastMessageTime = Engine::Time::TimeSinceStart();
    logSink = Engine::Log::AddSink([this](const Engine::LogEntry& entry) {
        if (entry.level == Engine::LogLevel::Error && failure.empty()) failure = "error logged: " + entry.text;
    });
    ListenAll(Watched{}, listeners, this, &AutoplayBot::OnMessage);
    ListenUi();
}

void AutoplayBot::OnDestroy() {
    if (logSink >= 0) Engine::Log::RemoveSink(logSink);
    logSink = -1;
}

bool AutoplayBot::GuideUp() {
    // Only a facade that exists can have a guide up; asking must not make one.
    return UIManager::HasInstance() && UIManager::Instance()->ExistGuide();
}

Engine::Routine AutoplayBot::CloseGuide() {
    closingGuide = true;
    co_await Engine::Wait::Seconds(GuidePause);
    for (int tries = 0; tries < 5 && GuideUp(); ++tries) {
        GuideViewController* guides = UIManager::Instance()->GuideController();
        GuideView* view = guides ? guides->View() : nullptr;
        Engine::Button* close = view ? view->CloseBtn() : nullptr;
        auto centre = close ? Engine::ScriptedInput::CentreOf(close->GetGameObject()) : std::nullopt;
        if (!centre) break;
        Engine::ScriptedInput(Engine::World::Current()).Tap(*centre);
        co_await Engine::Wait::Seconds(0.25f);
    }
    if (GuideUp()) Fail("the guide did not close with its close button");
    closingGuide = false;
}

bool AutoplayBot::Playing() {
    if (!Engine::World::HasCurrent()) return false;
    auto* bot = Engine::World::Current().FindObjectOfType<AutoplayBot>();
    return bot && bot->Play;
}

Engine::Routine AutoplayBot::Tap(Engine::Ref<Engine::GameObject> target) {
    tapLanded = false;
    Engine::GameObject* go = target.Get();
    const auto centre = go && go->ActiveInHierarchy() ? Engine::ScriptedInput::CentreOf(go) : std::nullopt;
    if (!centre) co_return;
    Engine::ScriptedInput finger(Engine::World::Current());
    finger.Press(*centre);
    co_await Engine::Wait::NextFrame{};
    finger.Release(*centre);
    co_await Engine::Wait::NextFrame{};
    tapLanded = true;
}

void AutoplayBot::ListenUi() {
    // The bot starts before the game scene's home run makes the UI root, and a scene load makes it again.
    auto* center = UIFrameWork::UIComponentProvider::ViewEventCenter();
    if (!center || uiHandlers.RegisteredWith(center)) return;
    uiHandlers.Clear();
    startedOnce = false;
    uiHandlers.Register(UiEvents::StageClearEnter, this, &AutoplayBot::OnStageClear, "autoplay", center);
    uiHandlers.Register(UiEvents::StageFailEnter, this, &AutoplayBot::OnStageFail, "autoplay", center);
}

void AutoplayBot::Update() {
    ListenUi();
    if (Play && !closingGuide && failure.empty() && GuideUp()) StartRoutine(CloseGuide());
    // A tap lands in the next frame's input and its screen may take a frame to go: a few taps a second at most.
    if (Play && failure.empty() && !Finished() && !atHomeScreens && !GuideUp() &&
        Engine::Time::TimeSinceStart() >= nextStartTap) {
        // Looking for these screens is a scan of the world: a person glances at them a few times a second too.
        nextStartTap = Engine::Time::TimeSinceStart() + ScreenGlance;
        if (OfflineView* away = LiveView<OfflineView>()) {
            // A save left a while ago greets the player with the offline reward: take it, once.
            if (TapNow(away->SingleBtn())) nextStartTap = Engine::Time::TimeSinceStart() + 0.25;
        } else if (PreView* title = LiveView<PreView>()) {
            if (TapNow(title->StartBtn())) nextStartTap = Engine::Time::TimeSinceStart() + 0.25;
        } else if (HomeView* home = LiveView<HomeView>(); home && home->State() == HomeView::OverlayState::Home) {
            // The first start is worth tapping once the boot has placed the player and the first monster; after
            // a back the next stage's monster only comes with the start.
            IPlayerCenter* players = ComponentProvider::PlayerCenter();
            IMonsterCenter* monsters = ComponentProvider::MonsterCenter();
            const bool booted = players && players->GetCurPlayer() && monsters && monsters->GetCurMonster();
            if ((booted || startedOnce) && TapNow(home->StartBtn())) {
                nextStartTap = Engine::Time::TimeSinceStart() + 0.25;
                startedOnce = true;
            }
        }
    }
    stats.SimulatedSeconds = Engine::Time::TimeSinceStart();
    if (failure.empty() && !Finished() && stats.SimulatedSeconds - lastMessageTime > StallSeconds) {
        char text[160];
        std::snprintf(text, sizeof text, "stalled: no battle message for %.0f simulated seconds (the last was %s)",
                      static_cast<double>(StallSeconds), lastMessage.c_str());
        Fail(text);
    }
}

void AutoplayBot::Fail(std::string reason) {
    if (!failure.empty()) return;
    failure = std::move(reason);
    Engine::Log::Warning("autoplay: " + failure);
}

void AutoplayBot::BeginAttempt() {
    if (attempt) return;
    const DataCache* data = DataCache::HasInstance() ? DataCache::Instance() : nullptr;
    if (!data) return;
    StageAttempt a;
    a.Stage = data->PlayerInfo.StageLevel;
    a.RankOnArrival = data->PlayerInfo.Rank;
    a.Turns = stats.Turns;
    a.Shots = stats.Shots;
    a.CoinsEarned = data->PlayerInfo.Coin;
    a.DiamondsEarned = data->PlayerInfo.Diamond;
    attempt = a;
}

void AutoplayBot::EndAttempt(bool won) {
    const DataCache* data = DataCache::HasInstance() ? DataCache::Instance() : nullptr;
    if (!attempt || !data) return;
    StageAttempt a = *attempt;
    attempt.reset();
    a.Won = won;
    a.Turns = stats.Turns - a.Turns;
    a.Shots = stats.Shots - a.Shots;
    // Nothing is spent between an attempt's first turn and its result, so the balances only grew.
    a.CoinsEarned = data->PlayerInfo.Coin - a.CoinsEarned;
    a.DiamondsEarned = data->PlayerInfo.Diamond - a.DiamondsEarned;
    attempts.push_back(a);
}

Engine::Task<> AutoplayBot::OnStageClear() {
    EndAttempt(true);
    ++stats.StagesCleared;
    failsInARow = 0;
    if (Play && !Finished()) StartRoutine(LeaveResult("stageClear"));
    return Engine::Tasks::CompletedTask();
}

Engine::Task<> AutoplayBot::OnStageFail() {
    EndAttempt(false);
    ++stats.StagesFailed;
    if (Play && ++failsInARow >= MaxFailsInARow && MaxFailsInARow > 0) {
        const DataCache* data = DataCache::Instance();
        Fail("stage " + std::to_string(data ? data->PlayerInfo.StageLevel : 0) + " failed " +
             std::to_string(failsInARow) + " times in a row");
    }
    if (Play && failure.empty()) StartRoutine(LeaveResult("stageFail"));
    return Engine::Tasks::CompletedTask();
}

namespace {

// The result screen's continue or back button while that screen is up; nothing before it is made or once it went.
Engine::Button* ResultButton(bool cleared, bool back) {
    Engine::World& world = Engine::World::Current();
    if (cleared) {
        StageClearView* view = world.FindObjectOfType<StageClearView>();
        return view && !view->GetGameObject()->IsDoomed() ? (back ? view->BackBtn() : view->ContinueBtn()) : nullptr;
    }
    StageFailView* view = world.FindObjectOfType<StageFailView>();
    return view && !view->GetGameObject()->IsDoomed() ? (back ? view->BackBtn() : view->ContinueBtn()) : nullptr;
}

}  // namespace

Engine::Routine AutoplayBot::LeaveResult(std::string result) {
    co_await Engine::Wait::Seconds(ResultPause);
    ++results;
    const bool back = BackEvery > 0 && results % BackEvery == 0;
    const bool cleared = result == "stageClear";
    // The improve hub is over the result: the coins won go on levels before the battle goes on.
    if (!back && BuyLevels) co_await VisitLevelup();
    if (!back && RerollEvery > 0 && results % RerollEvery == 0 && failure.empty()) co_await VisitReforge();
    if (!failure.empty()) co_return;
    // After back the overlay's start waits until the visit at home is over.
    if (back) atHomeScreens = true;
    const char* name = back ? "back" : "continue";
    bool tapped = false;
    for (int tries = 0; tries < 5; ++tries) {
        Engine::Button* button = ResultButton(cleared, back);
        if (!button) {
            if (tapped) break;  // the tap closed the screen
            co_await Engine::Wait::Seconds(0.25f);
            continue;
        }
        co_await Tap(Engine::Ref<Engine::GameObject>(button->GetGameObject()));
        tapped = tapped || tapLanded;
        co_await Engine::Wait::Seconds(0.25f);
    }
    if (ResultButton(cleared, back) || !tapped) {
        Fail(result + (tapped ? " screen did not close with its " : " screen has no ") + name + " button");
        co_return;
    }
    if (!back) co_return;
    // Home again: the hub's level-up there, then Update taps the overlay's start.
    co_await Engine::Wait::Seconds(ResultPause);
    if (BuyLevels) co_await VisitLevelup();
}

namespace {

/// Ranks of the character and of every owned bullet: what a level-up screen's buy adds to.
int RanksOwned() {
    const DataCache* data = DataCache::HasInstance() ? DataCache::Instance() : nullptr;
    if (!data) return 0;
    int ranks = data->PlayerInfo.Rank;
    for (const BulletInfo& b : data->PlayerInfo.BulletInKnapsack) ranks += b.Rank;
    return ranks;
}

/// The button takes a tap now: shown, interactable, and the first thing a finger meets at its centre (a row
/// scrolled out of its list is not).
bool Live(const Engine::Button* b) {
    if (!b || !b->GetGameObject()->ActiveInHierarchy() || !b->IsInteractable()) return false;
    const auto centre = Engine::ScriptedInput::CentreOf(b->GetGameObject());
    Engine::EventSystem* events = Engine::EventSystem::Current();
    Engine::GameObject* hit = centre && events ? events->RaycastTop(*centre) : nullptr;
    for (Engine::Transform* t = hit ? hit->GetTransform() : nullptr; t; t = t->GetParent())
        if (t->GetGameObject() == b->GetGameObject()) return true;
    return false;
}

}  // namespace

Engine::Routine AutoplayBot::VisitLevelup() {
    HomeView* home = LiveView<HomeView>();
    Engine::Button* hubBtn = home ? home->LevelupBtn() : nullptr;
    if (!hubBtn || !hubBtn->GetGameObject()->ActiveInHierarchy()) {
        Fail("the improve hub's level-up button is not on screen");
        co_return;
    }
    atHomeScreens = true;
    co_await Tap(Engine::Ref<Engine::GameObject>(hubBtn->GetGameObject()));
    for (int frame = 0; frame < 30 && !LiveView<LevelupView>(); ++frame) co_await Engine::Wait::NextFrame{};
    if (!LiveView<LevelupView>()) {
        Fail("the improve hub's level-up button opened no level-up screen");
        atHomeScreens = false;
        co_return;
    }
    // The first visit brings its guide, which Update reads and closes.
    co_await Engine::Wait::Until([] { return !GuideUp(); });
    // Quick level-up while it can (the bullets up to the character's rank, in display order), else the
    // character's next rank, else a row's own button. The quick one stops at the first bullet the coins do not
    // reach, so it may be live and buy nothing: then it is passed over until something else was bought.
    bool quickSpent = false;
    for (int buys = 0; buys < 200 && failure.empty(); ++buys) {
        LevelupView* view = LiveView<LevelupView>();
        if (!view) break;
        Engine::Button* buy = nullptr;
        if (!quickSpent && Live(view->QuickLevelupBtn())) buy = view->QuickLevelupBtn();
        else if (Live(view->PlayerLvBtn())) buy = view->PlayerLvBtn();
        else
            for (const auto& row : view->Bhvs())
                if (BulletLevelupBehaviour* r = row.Get(); r && Live(r->LvBtn()) && !buy) buy = r->LvBtn();
        if (!buy) break;
        const bool quick = buy == view->QuickLevelupBtn();
        const int before = RanksOwned();
        co_await Tap(Engine::Ref<Engine::GameObject>(buy->GetGameObject()));
        for (int frame = 0; frame < 10 && RanksOwned() == before; ++frame) co_await Engine::Wait::NextFrame{};
        const int bought = RanksOwned() - before;
        if (bought > 0) {
            stats.LevelUps += bought;
            quickSpent = false;
        } else if (quick) {
            quickSpent = true;
        } else {
            Fail("a live buying button of the level-up screen bought nothing");
        }
    }
    for (int tries = 0; tries < 5 && LiveView<LevelupView>(); ++tries) {
        LevelupView* view = LiveView<LevelupView>();
        UI::CloseBtnBehaviour* close = view->CloseBtn();
        if (!close) break;
        co_await Tap(Engine::Ref<Engine::GameObject>(close->GetGameObject()));
        co_await Engine::Wait::Seconds(0.25f);
    }
    if (LiveView<LevelupView>()) Fail("the level-up screen did not close with its close button");
    atHomeScreens = false;
}

Engine::Routine AutoplayBot::VisitReforge() {
    HomeView* home = LiveView<HomeView>();
    Engine::Button* hubBtn = home ? home->ReforgeBtn() : nullptr;
    if (!Live(hubBtn)) co_return;
    atHomeScreens = true;
    co_await Tap(Engine::Ref<Engine::GameObject>(hubBtn->GetGameObject()));
    for (int frame = 0; frame < 30 && !LiveView<ReforgeView>(); ++frame) co_await Engine::Wait::NextFrame{};
    if (!LiveView<ReforgeView>()) {
        Fail("the improve hub's reforge button opened no reforge screen");
        co_return;
    }
    co_await Engine::Wait::Until([] { return !GuideUp(); });
    // The battle bullet with the most to roll again (KeepLocks): its status screen, the effects to keep locked, rerolls
    // while the diamonds reach (a few a visit), the locks set again after each roll. A reroll replaces every
    // unlocked effect whatever comes, so only the locks keep a good roll.
    DataCache* data = DataCache::Instance();
    auto infoOf = [data](int32_t id) -> BulletInfo* {
        if (data)
            for (BulletInfo& b : data->PlayerInfo.BulletInKnapsack)
                if (b.Config.Id == id) return &b;
        return nullptr;
    };
    // Most effects to roll again first, then the lowest sum of rarities.
    auto need = [this](const BulletInfo& b) {
        const std::vector<bool> locks = KeepLocks(b, KeepRarity);
        int sum = 0;
        for (const auto& e : b.Effects) sum += e ? e->Rarity : 0;
        return std::pair<int, int>(static_cast<int>(std::count(locks.begin(), locks.end(), false)), -sum);
    };
    auto rollable = [this](const BulletInfo& b) {
        const std::vector<bool> locks = KeepLocks(b, KeepRarity);
        return std::find(locks.begin(), locks.end(), false) != locks.end();
    };
    // The screen may still be coming in: the choice is made once every battle box is on screen to tap; with
    // nothing left to roll on, none is chosen.
    BulletReforgeBehaviour* box = nullptr;
    for (int frame = 0; frame < 60; ++frame) {
        ReforgeView* view = LiveView<ReforgeView>();
        const std::vector<BulletReforgeBehaviour*> boxes =
            view ? view->ActiveBoxes() : std::vector<BulletReforgeBehaviour*>{};
        const bool shown = !boxes.empty() && std::all_of(boxes.begin(), boxes.end(), [&](BulletReforgeBehaviour* b) {
            return b && Live(b->Button()) && infoOf(b->BulletId());
        });
        if (!shown) {
            co_await Engine::Wait::NextFrame{};
            continue;
        }
        for (BulletReforgeBehaviour* b : boxes)
            if (BulletInfo* info = infoOf(b->BulletId());
                rollable(*info) && (!box || need(*info) > need(*infoOf(box->BulletId()))))
                box = b;
        break;
    }
    BulletInfo* bullet = box ? infoOf(box->BulletId()) : nullptr;
    if (box && bullet) {
        Engine::Ref<BulletReforgeBehaviour> tapped(box);
        for (int tries = 0; tries < 3 && tapped.Get() && !LiveView<ReforgeStatusView>(); ++tries) {
            co_await Tap(Engine::Ref<Engine::GameObject>(tapped->GetGameObject()));
            for (int frame = 0; frame < 30 && !LiveView<ReforgeStatusView>(); ++frame) co_await Engine::Wait::NextFrame{};
        }
        co_await Engine::Wait::Until([] { return !GuideUp(); });
        if (!LiveView<ReforgeStatusView>()) {
            Fail("a battle bullet's box opened no status screen");
            co_return;
        }
        for (int rolls = 0; rolls < RerollsPerVisit && failure.empty(); ++rolls) {
            ReforgeStatusView* status = LiveView<ReforgeStatusView>();
            if (!status) break;
            // Each bar locked or unlocked as KeepLocks has it for the effects it shows now.
            const std::vector<bool> want = KeepLocks(*bullet, KeepRarity);
            const std::vector<BulletEffectBehaviour*> bars = status->EffectBars();
            for (size_t i = 0; i < bars.size() && i < want.size() && failure.empty(); ++i) {
                if (!bars[i] || !bars[i]->HasEffect() || bars[i]->Locked() == want[i]) continue;
                Engine::Ref<BulletEffectBehaviour> bar(bars[i]);
                // The status screen may still be coming in: the bar takes taps once it is where it shows and
                // has stopped there (a press and a release a frame apart on a bar still sliding in make no click).
                std::optional<Engine::Vector2> was;
                for (int frame = 0; frame < 60 && bar.Get(); ++frame) {
                    const auto now = Engine::ScriptedInput::CentreOf(bar->GetGameObject());
                    if (Live(bar->Button()) && now && was && (*now - *was).Magnitude() < 0.5f) break;
                    was = now;
                    co_await Engine::Wait::NextFrame{};
                }
                if (bar.Get() && bar->Locked() != want[i])
                    co_await Tap(Engine::Ref<Engine::GameObject>(bar->GetGameObject()));
                if (!bar.Get() || bar->Locked() != want[i]) Fail("an effect's bar did not take its lock with a tap");
            }
            status = LiveView<ReforgeStatusView>();
            // All kept, or the cost the button shows is more than the diamonds (a lock makes the button live
            // whatever the diamonds).
            if (!failure.empty() || !status || !Live(status->ReforgeBtn()) ||
                data->PlayerInfo.Diamond < status->CurReforgeInfo().DiamondCost)
                break;
            const int diamonds = data->PlayerInfo.Diamond;
            co_await Tap(Engine::Ref<Engine::GameObject>(status->ReforgeBtn()->GetGameObject()));
            for (int frame = 0; frame < 10 && data->PlayerInfo.Diamond == diamonds; ++frame)
                co_await Engine::Wait::NextFrame{};
            if (data->PlayerInfo.Diamond < diamonds)
                ++stats.Rerolls;
            else
                Fail("a live reforge button rerolled nothing");
        }
        if (!failure.empty()) co_return;
        for (int tries = 0; tries < 5 && LiveView<ReforgeStatusView>(); ++tries) {
            co_await Tap(Engine::Ref<Engine::GameObject>(LiveView<ReforgeStatusView>()->CloseBtn()->GetGameObject()));
            co_await Engine::Wait::Seconds(0.25f);
        }
    }
    if (failure.empty() && !LiveView<ReforgeStatusView>()) co_await SwapInStrongerReserve();
    if (!failure.empty()) co_return;
    for (int tries = 0; tries < 5 && LiveView<ReforgeView>() && !LiveView<ReforgeStatusView>(); ++tries) {
        co_await Tap(Engine::Ref<Engine::GameObject>(LiveView<ReforgeView>()->CloseBtn()->GetGameObject()));
        co_await Engine::Wait::Seconds(0.25f);
    }
    if (LiveView<ReforgeView>()) Fail("the reforge screen did not close with its close buttons");
    atHomeScreens = false;
}

namespace {

/// Knapsack position of the owned bullet of this kind; -1 when none.
int KnapsackIndexOf(const DataCache& data, int32_t configId) {
    const auto& knapsack = data.PlayerInfo.BulletInKnapsack;
    for (size_t k = 0; k < knapsack.size(); ++k)
        if (knapsack[k].ConfigId == configId) return static_cast<int>(k);
    return -1;
}

bool InBattle(const DataCache& data, int knapsackIndex) {
    const auto& slots = data.PlayerInfo.BulletInUsing;
    return knapsackIndex >= 0 && std::find(slots.begin(), slots.end(), knapsackIndex) != slots.end();
}

}  // namespace

std::vector<bool> AutoplayBot::KeepLocks(const BulletInfo& bullet, int keepRarity) {
    // As the bar's text reads: a shield, the low-health fury and extra combat points add no damage to a shot
    // of their own, so they are rolled again unless they are of the top rarity.
    auto addsDamage = [](const std::string& effect) {
        const std::string key = effect.substr(0, effect.find(','));
        const bool shield = key.size() >= 4 && key.compare(key.size() - 4, 4, "Shld") == 0;
        return !key.empty() && !shield && key != "exDmgAtLowHp" && key != "addExCP";
    };
    std::vector<bool> locks;
    for (const auto& e : bullet.Effects)
        locks.push_back(e && (e->Rarity >= 5 || (e->Rarity >= keepRarity && addsDamage(e->Effect))));
    return locks;
}

float AutoplayBot::HitWorth(BulletInfo& b) {
    // The status screen's effects read as a player reads them: the flat bonus always; the enemy's lost health
    // as half of its full bonus (a fight's average); a finisher's factor on about one shot in four, a charge's
    // on about half of them (both need combat points); the critical chance times its extra damage.
    const float bonus = b.EffectDamageIncrease + (b.HasExDmgAtExcute ? 0.5f * b.ExDmgExcuteStep : 0.0f);
    const float crit = std::min(1.0f, b.CriticalChance + 0.5f * b.StockCrtChance);
    return b.Atk() * (1 + bonus) * (1 + crit * (b.CriticalFactor - 1)) * (1 + (b.UltimateFactor - 1) / 4) *
           (1 + (b.StockFactor - 1) / 2);
}

Engine::Routine AutoplayBot::SwapInStrongerReserve() {
    DataCache* data = DataCache::HasInstance() ? DataCache::Instance() : nullptr;
    ReforgeView* view = LiveView<ReforgeView>();
    if (!data || !view) co_return;
    auto attackOf = [data](int32_t id) -> std::optional<float> {
        const int k = KnapsackIndexOf(*data, id);
        if (k < 0) return std::nullopt;
        return HitWorth(data->PlayerInfo.BulletInKnapsack[static_cast<size_t>(k)]);
    };
    // What the boxes show: the weakest of the battle row, and the strongest of the reserve that beats it.
    std::optional<int32_t> weakest;
    float weakestAtk = 0;
    for (BulletReforgeBehaviour* b : view->ActiveBoxes())
        if (auto atk = b ? attackOf(b->BulletId()) : std::nullopt; atk && (!weakest || *atk < weakestAtk)) {
            weakest = b->BulletId();
            weakestAtk = *atk;
        }
    if (!weakest) co_return;
    std::optional<int32_t> strongest;
    float strongestAtk = weakestAtk;
    for (BulletReforgeBehaviour* b : view->Boxes())
        if (auto atk = b && !b->InBattle() ? attackOf(b->BulletId()) : std::nullopt; atk && *atk > strongestAtk) {
            strongest = b->BulletId();
            strongestAtk = *atk;
        }
    if (!strongest) co_return;

    // The reserve list shows every owned bullet of the tables without scrolling; its box takes taps once the
    // screen is where it shows.
    Engine::Ref<ReforgeView> screen(view);
    auto reserveBox = [&]() -> BulletReforgeBehaviour* {
        ReforgeView* v = screen.Get();
        return v ? v->FindBox(*strongest, false) : nullptr;
    };
    // The screen may still be sliding in (no reroll came before to give it time): a press and a release a
    // frame apart on a box still moving make no click, so the box must have stopped first.
    std::optional<Engine::Vector2> was;
    for (int frame = 0; frame < 60 && reserveBox(); ++frame) {
        const auto now = Engine::ScriptedInput::CentreOf(reserveBox()->GetGameObject());
        if (Live(reserveBox()->Button()) && now && was && (*now - *was).Magnitude() < 0.5f) break;
        was = now;
        co_await Engine::Wait::NextFrame{};
    }
    BulletReforgeBehaviour* box = reserveBox();
    if (!box || !Live(box->Button())) {
        Fail("the stronger reserve bullet's box is not on the reforge screen to tap");
        co_return;
    }
    co_await Tap(Engine::Ref<Engine::GameObject>(box->GetGameObject()));
    for (int frame = 0; frame < 30 && !LiveView<ReforgeStatusView>(); ++frame) co_await Engine::Wait::NextFrame{};
    co_await Engine::Wait::Until([] { return !GuideUp(); });
    ReforgeStatusView* status = LiveView<ReforgeStatusView>();
    if (!status || status->CurInfoId() != *strongest) {
        Fail("a reserve bullet's box opened no status screen of that bullet");
        co_return;
    }
    // 上阵: the status screen closes and the battle boxes wait for the slot to give up.
    Engine::Ref<Engine::Button> active(status->ActiveBtn());
    for (int frame = 0; frame < 60 && active.Get() && !Live(active.Get()); ++frame) co_await Engine::Wait::NextFrame{};
    if (!active.Get() || !Live(active.Get())) {
        Fail("the reserve bullet's status screen has no live put-in-battle button");
        co_return;
    }
    co_await Tap(Engine::Ref<Engine::GameObject>(active->GetGameObject()));
    auto battleBox = [&]() -> BulletReforgeBehaviour* {
        ReforgeView* v = screen.Get();
        BulletReforgeBehaviour* b = v ? v->FindBox(*weakest, true) : nullptr;
        return b && b->WillBeReplace() ? b : nullptr;
    };
    for (int frame = 0; frame < 60 && (LiveView<ReforgeStatusView>() || !battleBox() || !Live(battleBox()->Button()));
         ++frame)
        co_await Engine::Wait::NextFrame{};
    BulletReforgeBehaviour* target = battleBox();
    if (LiveView<ReforgeStatusView>() || !target || !Live(target->Button())) {
        Fail("the put-in-battle button did not turn the battle boxes into slots to tap");
        co_return;
    }
    const int reserveIndex = KnapsackIndexOf(*data, *strongest);
    co_await Tap(Engine::Ref<Engine::GameObject>(target->GetGameObject()));
    for (int frame = 0; frame < 10 && !InBattle(*data, reserveIndex); ++frame) co_await Engine::Wait::NextFrame{};
    if (InBattle(*data, reserveIndex) && !InBattle(*data, KnapsackIndexOf(*data, *weakest)))
        ++stats.Swaps;
    else
        Fail("tapping the weakest battle box did not put the reserve bullet in its slot");
}

void AutoplayBot::OnMessage(const EventMessage& msg) {
    lastMessageTime = Engine::Time::TimeSinceStart();
    lastMessage = msg.Type;
    if (dynamic_cast<const BulletHitEvent*>(&msg)) ++stats.Hits;
    else if (dynamic_cast<const StageFailEvent*>(&msg)) ++stats.PlayerDeaths;
    else if (dynamic_cast<const PlayerTurnAvailableEvent*>(&msg)) {
        BeginAttempt();
        if (Play && !turnRunning && !Finished() && failure.empty()) StartRoutine(PlayTurn());
    }
}

namespace {

BattleView* FindBattleView() {
    BattleView* view = Engine::World::Current().FindObjectOfType<BattleView>();
    return view && !view->GetGameObject()->IsDoomed() ? view : nullptr;
}

}  // namespace

Engine::Routine AutoplayBot::SelectReadyBullet() {
    IBulletCenter* bullets = ComponentProvider::BulletCenter();
    BattleView* view = FindBattleView();
    if (!bullets || !view || bullets->CheckBulletInHand()) co_return;
    std::vector<Engine::Ref<Engine::GameObject>> ready;
    for (const auto& item : view->Bullets())
        if (BulletItemBehaviour* b = item.Get(); b && !b->IsUsed()) ready.emplace_back(b->GetGameObject());
    // The first ready button in slot order; should the roster not take it, the next one.
    for (const auto& button : ready) {
        co_await Tap(button);
        for (int frame = 0; frame < 10 && !bullets->CheckBulletInHand(); ++frame) co_await Engine::Wait::NextFrame{};
        if (bullets->CheckBulletInHand()) co_return;
    }
}

Engine::Routine AutoplayBot::ReloadByButton() {
    BattleView* view = FindBattleView();
    Engine::Button* reset = view ? view->ResetBtn() : nullptr;
    if (!reset) {
        Fail("the battle screen has no reload button");
        co_return;
    }
    Engine::Ref<BattleView> screen(view);
    co_await Tap(Engine::Ref<Engine::GameObject>(reset->GetGameObject()));
    for (int frame = 0; frame < 10; ++frame) co_await Engine::Wait::NextFrame{};
    // A reload that took place makes every button ready and gives the turn away behind the input mask.
    view = screen.Get();
    bool allReady = view != nullptr;
    if (view)
        for (const auto& item : view->Bullets())
            if (BulletItemBehaviour* b = item.Get(); b && b->IsUsed()) allReady = false;
    if (tapLanded && allReady && view->MaskShown())
        ++stats.Reloads;
    else
        Fail(tapLanded ? "the reload button did not reload" : "the reload button is not on screen");
}

Engine::Routine AutoplayBot::PlayTurn() {
    turnRunning = true;
    co_await Engine::Wait::Seconds(ThinkPause);
    // The guide screen covers the battle: a person reads it and closes it before aiming.
    co_await Engine::Wait::Until([] { return !GuideUp(); });
    IBulletCenter* bullets = ComponentProvider::BulletCenter();
    IPlayerCenter* players = ComponentProvider::PlayerCenter();
    IMonsterCenter* monsters = ComponentProvider::MonsterCenter();
    if (!bullets || !players || !monsters) {
        Fail("the battle's centres are missing");
        turnRunning = false;
        co_return;
    }
    if (!FindBattleView()) {
        Fail("there is no battle screen to play on");
        turnRunning = false;
        co_return;
    }
    ++stats.Turns;
    co_await SelectReadyBullet();
    if (!bullets->CheckBulletInHand()) {
        co_await ReloadByButton();
        turnRunning = false;
        co_return;
    }
    // The monster of a new progress step may still be on its way.
    const double deadline = Engine::Time::TimeSinceStart() + 5;
    co_await Engine::Wait::Until([monsters, deadline] {
        return monsters->GetCurMonster() != nullptr || Engine::Time::TimeSinceStart() > deadline;
    });
    Monster* monster = monsters->GetCurMonster();
    if (!monster || !players->GetShootPos() || !bullets->GetCurBullet()) {
        Fail(!monster ? "no monster to shoot at" : !players->GetShootPos() ? "the player has no shooting point" : "no bullet in hand");
        turnRunning = false;
        co_return;
    }

    UI::ScrollSummoner* area = Engine::World::Current().FindObjectOfType<UI::ScrollSummoner>();
    UI::ScrollCircle* pad = area ? area->Pad() : nullptr;
    const auto press = area ? Engine::ScriptedInput::CentreOf(area->GetGameObject()) : std::nullopt;
    const float reach = pad ? KnobReach * RingRadius(*pad) : 0;
    if (!press || !(reach > 0)) {
        Fail("the battle screen has no aiming pad to shoot with");
        turnRunning = false;
        co_return;
    }

    const bool miss = MissRate >= 1 || (MissRate > 0 && random.Value() < MissRate);
    const float spread = random.Value();
    // Aiming turns the avatar's body, and the shooting point with it: plan from where the bullet in hand is
    // once aimed, a few times over, until the start and the aim agree.
    auto plan = [&]() -> AimShot {
        Bullet* held = bullets->GetCurBullet();
        Engine::Transform* start = held ? held->GetTransform() : players->GetShootPos();
        if (!held || !start) return AimShot{};  // nothing in hand any more: the pad will not fire
        const Engine::Vector3 p = start->GetPosition();
        const Engine::Vector2 from{p.x, p.y};
        const BulletInfo& bullet = held->Info();
        const float factor = BulletSpeedRank::Get(bullet.WeightLevel) * bullet.SpeedScale;
        const float gravity = std::clamp(bullet.GravityScale, 0.0f, 100.0f);
        Monster* target = monsters->GetCurMonster();
        const std::vector<Engine::Vector2> points =
            target ? AimPoints(*target) : std::vector<Engine::Vector2>{from + Engine::Vector2{1, 0}};
        if (miss) return AimSolver::Miss(from, points.front(), factor, spread);
        // The vital area first; when it is out of this bullet's reach, the nearest part of the monster that is not.
        for (const Engine::Vector2& to : points)
            if (auto solved = AimSolver::Solve(from, to, factor, gravity)) return *solved;
        constexpr float diagonal = 0.70710678f;  // out of reach: the pad's farthest shot
        return AimShot{{-diagonal, -diagonal}, {diagonal, diagonal}, 0};
    };
    // The knob sits where the finger is, so the finger goes to the direction times the reach from the press.
    auto knob = [&](const AimShot& s) { return *press + s.Dir.Normalized() * reach; };

    // A finger on the pad: press in the touch area, slide out along the direction, settle, wait, let go.
    Engine::ScriptedInput finger(Engine::World::Current());
    AimShot shot = plan();
    finger.Press(*press);
    co_await Engine::Wait::NextFrame{};
    for (int step = 1; step <= 3; ++step) {
        finger.Move(*press + (knob(shot) - *press) * (static_cast<float>(step) / 3));
        co_await Engine::Wait::NextFrame{};
    }
    for (int i = 0; i < 4; ++i) {
        shot = plan();
        finger.Move(knob(shot));
        co_await Engine::Wait::NextFrame{};
    }
    ++stats.Aims;
    if (miss) ++stats.Misses;
    lastShot = shot;
    co_await Engine::Wait::Seconds(AimPause);
    Bullet* held = bullets->GetCurBullet();
    if (held && bullets->CheckBulletInHand()) {
        shot = plan();  // the monster may have moved meanwhile
        finger.Move(knob(shot));
        co_await Engine::Wait::NextFrame{};
        lastShot = shot;
        finger.Release(knob(shot));
        co_await Engine::Wait::NextFrame{};
        if (bullets->CheckBulletInHand() && bullets->GetCurBullet() == held)
            Fail("the aiming pad did not fire the bullet in hand");
        else
            ++stats.Shots;
    } else {
        finger.Release();
    }
    turnRunning = false;
}

}  // namespace Korvane
