/*
 * Passes the battle's requests for screens, banners and guides to the installed IBattleUi, or to a
 * built-in default when none is installed. The default creates its banner on first use and keeps
 * only a reference to it, so a destroyed banner is replaced at the next ShowFlag. It writes guides
 * to the log instead of showing them.
 */
#include "game/battle/BattleUi.h"

#include <optional>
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

/// What the battle has until the screens exist: no home or offline screen, the real banner, guides logged.
class DefaultBattleUi final : public IBattleUi {
public:
    // Finishes without waiting, so the boot that awaits it goes straight on to creating the player
    // and the first monster.
    Engine::Task<void> ShowHomeUI() override { co_return; }
    Engine::Task<void> ShowOffline() override { co_return; }

    void ShowFlag(const std::string& text) override {
        FlagBehaviour* bhv = flag.Get();
        if (!bhv) bhv = MakeFlag();
        if (bhv) bhv->SetText(text);
    }

    void ShowGuide(const std::string& pattern) override {
        DataCache* cache = DataCache::HasInstance() ? DataCache::Instance() : nullptr;
        if (!cache) return;
        std::optional<std::vector<std::string>> pages;
        if (pattern == "player") pages = cache->GetPlayerGuide();
        else if (pattern == "monster") pages = cache->GetMonsterGuide();
        else if (pattern == "levelup") pages = cache->GetLevelupGuide();
        else if (pattern == "reforge") pages = cache->GetRefineGuide();
        else if (pattern == "battle") pages = cache->GetBattleGuide();
        // An unknown pattern leaves pages unset, so it ends here just as a guide without pages
        // does.
        if (!pages || pages->empty()) return;
        std::string names;
        // The separator goes before each page but the first: pages "a" and "b" give "a, b".
        for (const std::string& page : *pages) names += (names.empty() ? "" : ", ") + page;
        Engine::Log::Info("Guide " + pattern + ": " + names + " (no guide screen yet)");
    }

    bool ExistGuide() override { return false; }

    FlagBehaviour* Flag() const { return flag.Get(); }

private:
    FlagBehaviour* MakeFlag() {
        if (!Engine::World::HasCurrent()) return nullptr;
        Engine::World& world = Engine::World::Current();
        // Searching by tag first reuses a canvas that already exists, whether the UI root or an
        // earlier call made it.
        Engine::GameObject* canvas = world.FindWithTag(kUpperCanvasTag);
        if (!canvas) {
            // The UI root makes the canvases with the screens; until then the banner brings its own, drawn
            // above everything as the upper canvas is.
            canvas = world.CreateGameObject(kUpperCanvasTag, nullptr, true);
            // The tag, not the object's name, is what the search above looks for; without it the
            // next banner would bring another canvas.
            canvas->SetTag(kUpperCanvasTag);
            canvas->AddComponent<Engine::Canvas>()->SetSortingOrder(10);
            canvas->AddComponent<Engine::CanvasScaler>();
        }
        // The template places the banner 260 design pixels above the canvas centre.
        Engine::GameObject* go = Engine::TemplateLoader::Instantiate(kFlagTemplate, canvas->GetTransform());
        FlagBehaviour* bhv = go ? go->GetComponent<FlagBehaviour>() : nullptr;
        if (!bhv) {
            Engine::Log::Error(std::string("BattleUi: ") + kFlagTemplate + " has no FlagBehaviour");
            // The useless instance is removed because flag stays empty and the next ShowFlag tries
            // again; otherwise instances would pile up.
            if (go) world.Destroy(go);
            return nullptr;
        }
        flag = bhv;
        return bhv;
    }

    Engine::Ref<FlagBehaviour> flag;
};

DefaultBattleUi& Default() {
    // Built on first use and shared from then on, so DefaultFlag can ask it even while another UI
    // is installed.
    static DefaultBattleUi ui;
    return ui;
}

IBattleUi* installed = nullptr;

}  // namespace

// Chosen anew on each call, so an Install takes effect from the next request.
IBattleUi& BattleUi::Current() { return installed ? *installed : Default(); }

// Only the pointer is stored: the caller keeps the object alive while it is installed, and passes
// null to return to the default before destroying it.
void BattleUi::Install(IBattleUi* ui) { installed = ui; }

FlagBehaviour* BattleUi::DefaultFlag() { return Default().Flag(); }

Engine::Task<void> BattleUi::ShowHomeUI() { return Current().ShowHomeUI(); }

Engine::Task<void> BattleUi::ShowOffline() { return Current().ShowOffline(); }

void BattleUi::ShowFlag(const std::string& text) { Current().ShowFlag(text); }

void BattleUi::ShowGuide(const std::string& pattern) { Current().ShowGuide(pattern); }

bool BattleUi::ExistGuide() { return Current().ExistGuide(); }

}  // namespace Korvane
