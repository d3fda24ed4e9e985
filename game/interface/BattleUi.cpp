#include "game/interface/BattleUi.h"

#include <string>
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/data/DataCache.h"
#include "game/field/FlagBehaviour.h"

namespace Korvane {

namespace {

constexpr const char* kUpperCanvasTag = "UIUpperCanvas";
constexpr const char* kFlagTemplate = "Prefab/UI/Flag";

/// The guide rows a pattern shows, first due first (the progress store's own order for each pattern).
std::vector<int> GuideIds(const std::string& pattern) {
    if (pattern == "player") return {3001, 3003};
    if (pattern == "monster") return {3002};
    if (pattern == "levelup") return {3101};
    if (pattern == "reforge") return {3102};
    if (pattern == "battle") return {3103};
    return {};
}

/// What the battle has until the screens exist: no home or offline screen, the real banner, guides logged.
class DefaultBattleUi final : public IBattleUi {
public:
    Engine::Task<void> ShowHomeUI() override { co_return; }
    Engine::Task<void> ShowOffline() override { co_return; }

    void ShowFlag(const std::string& text) override {
        FlagBehaviour* bhv = flag.Get();
        if (!bhv) bhv = MakeFlag();
        if (bhv) bhv->SetText(text);
    }

    void ShowGuide(const std::string& pattern) override {
        // No screen shows the pages yet, so they are not marked read: they stay due for the guide screen.
        DataCache* cache = DataCache::HasInstance() ? DataCache::Instance() : nullptr;
        if (!cache) return;
        const Config::GuideConfig* guide = nullptr;
        for (int id : GuideIds(pattern)) {
            if (!cache->TryGetGuide(id, guide) || guide->Imgs.empty()) continue;
            std::string names;
            for (const std::string& page : guide->Imgs) names += (names.empty() ? "" : ", ") + page;
            Engine::Log::Debug("Guide " + pattern + ": " + names + " (no guide screen yet)");
            return;
        }
    }

    bool ExistGuide() override { return false; }

    FlagBehaviour* Flag() const { return flag.Get(); }

private:
    FlagBehaviour* MakeFlag() {
        if (!Engine::World::HasCurrent()) return nullptr;
        Engine::World& world = Engine::World::Current();
        Engine::GameObject* canvas = world.FindWithTag(kUpperCanvasTag);
        if (!canvas) {
            // The UI root makes the canvases with the screens; until then the banner brings its own, drawn
            // above everything as the upper canvas is.
            canvas = world.CreateGameObject(kUpperCanvasTag, nullptr, true);
            canvas->SetTag(kUpperCanvasTag);
            canvas->AddComponent<Engine::Canvas>()->SetSortingOrder(10);
            canvas->AddComponent<Engine::CanvasScaler>();
        }
        // The template places the banner 260 design pixels above the canvas centre.
        Engine::GameObject* go = Engine::TemplateLoader::Instantiate(kFlagTemplate, canvas->GetTransform());
        FlagBehaviour* bhv = go ? go->GetComponent<FlagBehaviour>() : nullptr;
        if (!bhv) {
            Engine::Log::Error(std::string("BattleUi: ") + kFlagTemplate + " has no FlagBehaviour");
            if (go) world.Destroy(go);
            return nullptr;
        }
        flag = bhv;
        return bhv;
    }

    Engine::Ref<FlagBehaviour> flag;
};

DefaultBattleUi& Default() {
    static DefaultBattleUi ui;
    return ui;
}

IBattleUi* installed = nullptr;

}  // namespace

IBattleUi& BattleUi::Current() { return installed ? *installed : Default(); }

void BattleUi::Install(IBattleUi* ui) { installed = ui; }

FlagBehaviour* BattleUi::DefaultFlag() { return Default().Flag(); }

Engine::Task<void> BattleUi::ShowHomeUI() { return Current().ShowHomeUI(); }

Engine::Task<void> BattleUi::ShowOffline() { return Current().ShowOffline(); }

void BattleUi::ShowFlag(const std::string& text) { Current().ShowFlag(text); }

void BattleUi::ShowGuide(const std::string& pattern) { Current().ShowGuide(pattern); }

bool BattleUi::ExistGuide() { return Current().ExistGuide(); }

}  // namespace Korvane
