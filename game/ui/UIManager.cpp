/*
 * Brings up the home, battle, offline and guide screens through their view controllers, and the
 * flag banner from a template. The three coroutines finish when the Show they await does. The
 * banner and the guide controller are cached in Refs and obtained on first use or when the cached
 * one is gone. A missing UI root, controller or picture ends a call early, leaving the screen
 * unshown.
 */
#include "game/ui/UIManager.h"

#include <algorithm>

#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "framework/core/IViewControllerCenter.h"
#include "framework/core/UIComponentProvider.h"
#include "framework/core/UIRoot.h"
#include "framework/manager/UICreateManager.h"
#include "game/data/DataCache.h"
#include "game/data/GuidePatterns.h"
#include "game/data/SpriteAssetCache.h"
#include "game/field/FlagBehaviour.h"
#include "game/ui/screens/battle/BattleViewController.h"
#include "game/services/OfflineCheck.h"
#include "game/services/OnlineTimeKeeper.h"
#include "game/ui/screens/guide/GuideViewController.h"
#include "game/ui/screens/home/HomeViewController.h"
#include "game/ui/screens/offline/OfflineViewController.h"
#include "game/utility/PixelTo3D.h"

namespace Korvane {

namespace {

constexpr const char* kCanvasTag = "UICanvas";
constexpr const char* kUpperCanvasTag = "UIUpperCanvas";
constexpr const char* kFlagTemplate = "Prefab/UI/Flag";
// Twelve minutes or less away offers nothing.
constexpr float kOfflineShowHours = 0.2f;

// The framework's own canvas wins; the search by tag serves only when there is none, and gives
// null without a current world.
Engine::GameObject* CanvasOf(Engine::Transform* framework, const char* tag) {
    if (framework) return framework->GetGameObject();
    return Engine::World::HasCurrent() ? Engine::World::Current().FindWithTag(tag) : nullptr;
}

// The store shows these two once, as soon as they are due; the others it offers whenever asked (their screens
// decide when).
bool ShownOnce(const std::string& pattern) { return pattern == "player" || pattern == "monster"; }

}  // namespace

int UIManager::UIHeight() { return Utility::PixelTo3D::UiHeight(); }

Engine::GameObject* UIManager::UICanvas() {
    UIFrameWork::UICreateManager* creator = UIFrameWork::UICreateManager::Instance();
    return CanvasOf(creator ? creator->Canvas() : nullptr, kCanvasTag);
}

Engine::GameObject* UIManager::UIUpperCanvas() {
    UIFrameWork::UICreateManager* creator = UIFrameWork::UICreateManager::Instance();
    return CanvasOf(creator ? creator->UpperCanvas() : nullptr, kUpperCanvasTag);
}

Engine::Task<void> UIManager::ShowHomeUI() {
    // Init comes before the center is asked for. ShowBattle and ShowOffline do not call it and
    // give up when there is no center.
    UIFrameWork::UIRoot::Init();
    UIFrameWork::IViewControllerCenter* center = UIFrameWork::UIComponentProvider::ViewControllerCenter();
    // The home controller stays for the whole game; leaving its title opens the battle screen with the home
    // overlay over it, and the run ends then.
    HomeViewController* home = center ? center->GetViewController<HomeViewController>() : nullptr;
    if (!home) {
        Engine::Log::Error("UIManager: no home controller, so no title or home screen");
        co_return;
    }
    co_await home->Show();
}

Engine::Task<void> UIManager::ShowBattle() {
    UIFrameWork::IViewControllerCenter* center = UIFrameWork::UIComponentProvider::ViewControllerCenter();
    BattleViewController* controller = center ? center->GetViewController<BattleViewController>() : nullptr;
    if (!controller) {
        Engine::Log::Warning("UIManager: no UI root, so no battle screen");
        co_return;
    }
    // The controller may be destroyed while Show is suspended, so Exit is reached through a Ref,
    // which then gives null, and not through the raw pointer.
    Engine::Ref<BattleViewController> battle(controller);
    co_await controller->Show();
    if (BattleViewController* live = battle.Get()) live->Exit();
}

Engine::Task<void> UIManager::ShowOffline() {
    Services::OnlineTimeKeeper* keeper = Services::OnlineTimeKeeper::Instance();
    const float hours = co_await Services::OfflineCheck::GetOfflineHours();
    // The limit itself is excluded: exactly 0.2 hours ends here, while 0.25 goes on to the offer.
    if (hours <= kOfflineShowHours) co_return;
    UIFrameWork::IViewControllerCenter* center = UIFrameWork::UIComponentProvider::ViewControllerCenter();
    if (!center) co_return;
    Engine::Ref<OfflineViewController> controller(center->GetViewController<OfflineViewController>());
    // The exits that show nothing all come before the hold below, so the keeper is held only when
    // the screen is about to open.
    if (!controller) co_return;
    // Until the reward is taken, leaving the game must not renew the moment it is counted from.
    if (keeper) keeper->Hold(true);
    co_await controller->Show(hours);
    if (OfflineViewController* live = controller.Get()) live->Exit();
}

void UIManager::ShowFlag(const std::string& text) {
    FlagBehaviour* bhv = flagBhv.Get();
    // Once the banner has been destroyed the Ref gives null and a new one is made; otherwise the
    // existing banner just takes the new text.
    if (!bhv) bhv = MakeFlag();
    if (bhv) bhv->SetText(text);
}

FlagBehaviour* UIManager::MakeFlag() {
    Engine::World& world = Engine::World::Current();
    Engine::GameObject* canvas = UIUpperCanvas();
    if (!canvas) {
        // The game scene has the upper canvas; elsewhere the banner brings its own, drawn above everything as
        // the upper canvas is.
        canvas = world.CreateGameObject(kUpperCanvasTag, nullptr, true);
        // The tag lets later tag searches find this canvas, so the next banner does not create a
        // second one. ToastManager looks for the same tag and can use it too.
        canvas->SetTag(kUpperCanvasTag);
        canvas->AddComponent<Engine::Canvas>()->SetSortingOrder(10);
        canvas->AddComponent<Engine::CanvasScaler>();
    }
    // The template places the banner 260 design pixels above the canvas centre.
    Engine::GameObject* go = Engine::TemplateLoader::Instantiate(kFlagTemplate, canvas->GetTransform());
    FlagBehaviour* bhv = go ? go->GetComponent<FlagBehaviour>() : nullptr;
    if (!bhv) {
        Engine::Log::Error(std::string("UIManager: ") + kFlagTemplate + " has no FlagBehaviour");
        // The instance is removed on failure, since nothing would keep a reference to it and each
        // later call would add another.
        if (go) world.Destroy(go);
        return nullptr;
    }
    flagBhv = bhv;
    return bhv;
}

void UIManager::ShowGuide(const std::string& pattern) {
    DataCache* cache = DataCache::HasInstance() ? DataCache::Instance() : nullptr;
    SpriteAssetCache* sprites = SpriteAssetCache::Instance();
    if (!cache || !sprites) return;
    const Config::GuideConfig* guide = nullptr;
    // Zero stands for "nothing found", so a guide's id must not be zero.
    int id = 0;
    // The first id whose row exists and lists pictures wins, in the order IdsOf gives. If it gave
    // 4 and 5 and row 4 had no pictures, 5 would be shown. The break keeps guide pointing at the
    // chosen row.
    for (int candidate : GuidePatterns::IdsOf(pattern))
        if (cache->TryGetGuide(candidate, guide) && !guide->Imgs.empty()) {
            id = candidate;
            break;
        }
    if (!id) return;
    std::vector<Engine::SpritePtr> pages = sprites->GetGuides(guide->Imgs);
    // A row can name pictures and still yield no pages. Returning here keeps the guide from being
    // recorded as read.
    if (pages.empty()) {
        Engine::Log::Warning("UIManager: guide " + std::to_string(id) + " has no picture in Art/Guide");
        return;
    }
    GuideViewController* controller = GuideControllerOrMake();
    // The id is recorded only after Show has accepted the pages, so a guide that was refused does
    // not count as read.
    if (!controller || !controller->Show(pages)) return;
    if (ShownOnce(pattern)) {
        // The id goes in before the save is requested, so that the save can include it. Patterns
        // other than the two shown once leave no record here.
        cache->PlayerInfo.ReadGuide.push_back(id);
        cache->RequestSave();
    }
}

GuideViewController* UIManager::GuideControllerOrMake() {
    // A doomed controller still resolves through the Ref, so it is tested separately and replaced
    // by a fresh one.
    if (GuideViewController* live = guideViewController.Get(); live && !live->IsDoomed()) return live;
    UIFrameWork::IViewControllerCenter* center = UIFrameWork::UIComponentProvider::ViewControllerCenter();
    if (!center) {
        Engine::Log::Warning("UIManager: no UI root, so no guide can be shown");
        return nullptr;
    }
    guideViewController = center->GetViewController<GuideViewController>();
    // Still null when the center has no such controller; ShowGuide checks for that.
    return guideViewController.Get();
}

bool UIManager::ExistGuide() {
    // Reads the cached Ref only, so asking never creates a controller; before the first guide the
    // answer is false.
    GuideViewController* controller = guideViewController.Get();
    return controller && controller->ExistView();
}

}  // namespace Korvane
