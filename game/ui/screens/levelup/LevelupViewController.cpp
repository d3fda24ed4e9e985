#include "game/ui/screens/levelup/LevelupViewController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/core/IViewControllerCenter.h"
#include "framework/core/UIComponentProvider.h"
#include "game/bullets/BulletInfo.h"
#include "game/data/DataCache.h"
#include "game/interface/ComponentProvider.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIResourceCache.h"
#include "game/ui/UiEvents.h"
#include "game/ui/screens/levelup/LevelupView.h"

namespace Korvane {

namespace {

constexpr const char* kPlayerGate = "player";
constexpr const char* kBulletGate = "bullet";
constexpr const char* kQuickGate = "quick";
constexpr const char* kCloseGate = "close";
constexpr const char* kGates[] = {kPlayerGate, kBulletGate, kQuickGate, kCloseGate};

void PlayUiSound(const char* name) {
    if (ISoundCenter* sound = ComponentProvider::SoundCenter()) sound->PlayUISound(name);
}

DataCache* Store() { return DataCache::HasInstance() ? DataCache::Instance() : nullptr; }

int RankCount(const DataCache& data) { return static_cast<int>(data.PcHpConfigs.size()); }

}  // namespace

Engine::Task<> LevelupViewController::Enter() {
    UIFrameWork::IViewControllerCenter* center = UIFrameWork::UIComponentProvider::ViewControllerCenter();
    if (!center) {
        Engine::Log::Warning("LevelupViewController: no UI root, so no level-up screen");
        co_return;
    }
    LevelupViewController* controller = center->GetViewController<LevelupViewController>();
    if (!controller) co_return;
    // A second press of the hub button while the screen is up would stack a second view over the first.
    if (controller->IsShowing()) {
        Engine::Log::Debug("LevelupViewController: the level-up screen is already open");
        co_return;
    }
    Engine::Ref<LevelupViewController> self(controller);
    co_await controller->Show();
    if (LevelupViewController* live = self.Get(); live && !live->IsDoomed()) live->Exit();
}

LevelupView* LevelupViewController::View() const {
    LevelupView* v = view.Get();
    if (!v || v->IsDoomed() || v->GetGameObject()->IsDoomed()) return nullptr;
    return v;
}

Engine::Task<> LevelupViewController::Show() {
    // Shown already: no second screen, and the caller's wait ends with the open one's, so a caller that ends the
    // controller after Show cannot take the open screen away.
    if (showing) {
        while (showing) co_await Engine::Tasks::Yield();
        co_return;
    }
    DataCache* data = Store();
    if (!data) {
        Engine::Log::Warning("LevelupViewController: no progress store, so no level-up screen");
        co_return;
    }
    // A controller shown again without being ended keeps one screen: the old one goes.
    if (LevelupView* old = View()) CloseView(old);
    const UIFrameWork::UIType* type = nullptr;
    LevelupView* made = CreateView<LevelupView>(type);
    if (!made) {
        Engine::Log::Warning("LevelupViewController: the level-up view could not be made");
        co_return;
    }
    showing = true;
    open = true;
    view = made;
    semaphore = std::make_unique<Engine::AsyncSemaphore>(0, 1);
    rowsMade = false;
    for (const char* gate : kGates) OpenOneShot(gate);
    UpdateContent(UIResourceCache::Get(CharacterSprite));
    if (data->AfterEnterLevelUp())
        if (UIManager* ui = UIManager::Instance()) ui->ShowGuide("levelup");
    co_await semaphore->WaitAsync();
    showing = false;
}

void LevelupViewController::SortBullets(DataCache& data) {
    auto& knapsack = data.PlayerInfo.BulletInKnapsack;
    std::vector<bool> taken(knapsack.size(), false);
    sortBulletInfos.clear();
    for (int index : data.PlayerInfo.BulletInUsing) {
        // A slot naming no owned bullet, or one already listed, adds no row.
        if (index < 0 || static_cast<size_t>(index) >= knapsack.size() || taken[static_cast<size_t>(index)]) continue;
        taken[static_cast<size_t>(index)] = true;
        sortBulletInfos.push_back(&knapsack[static_cast<size_t>(index)]);
    }
    for (size_t i = 0; i < knapsack.size(); ++i)
        if (!taken[i]) sortBulletInfos.push_back(&knapsack[i]);
}

void LevelupViewController::UpdateContent(const Engine::SpritePtr& sprite) {
    DataCache* data = Store();
    LevelupView* v = View();
    if (!data || !v) return;
    const PlayerInfo& player = data->PlayerInfo;
    const Config::PCHpInfo* row = data->FindRank(player.Rank);
    curPlayerLevelupCost = row ? std::optional<int>(row->Cost) : std::nullopt;
    v->FillPlayer(player, sprite, row ? row->Hp : player.Hp, curPlayerLevelupCost, RankCount(*data));
    // The rows are made once, at the first fill (the one with the picture), even when the picture is missing.
    if (!rowsMade) {
        rowsMade = true;
        SortBullets(*data);
        v->FillBullets(sortBulletInfos, player.Coin, player.Rank);
    } else {
        v->UpdateBullets(player.Coin, player.Rank);
    }
}

void LevelupViewController::TryLevelupPlayer() {
    DataCache* data = Store();
    if (!data) return;
    PlayerInfo& player = data->PlayerInfo;
    // Checked before paying: the store raises no rank past the table, and the coins would be gone.
    const Config::PCHpInfo* row = data->FindRank(player.Rank);
    if (!row || player.Rank >= RankCount(*data)) return;
    if (!data->TryModifyCoin(-row->Cost)) return;
    data->PlayerLevelup();
    UpdateContent(nullptr);
    PlayUiSound("level_up");
}

bool LevelupViewController::Lists(const BulletInfo& info) const {
    return std::find(sortBulletInfos.begin(), sortBulletInfos.end(), &info) != sortBulletInfos.end();
}

bool LevelupViewController::TryLevelupBullet(BulletInfo& info) {
    DataCache* data = Store();
    // Only the screen's own rows: a record the store does not hold would be paid for and never saved.
    if (!data || !Lists(info)) return false;
    if (info.Rank >= data->PlayerInfo.Rank) return false;
    if (!data->TryModifyCoin(-info.CoinCost())) return false;
    data->BulletLevelup(info);
    UpdateContent(nullptr);
    PlayUiSound("level_up");
    return true;
}

void LevelupViewController::TryQuickLevelUp() {
    DataCache* data = Store();
    if (!data) return;
    // A copy: each purchase refreshes the screen, which leaves the list as it is, but the walk must not care.
    const std::vector<BulletInfo*> order = sortBulletInfos;
    for (BulletInfo* info : order) {
        if (info->Rank >= data->PlayerInfo.Rank) continue;
        if (!TryLevelupBullet(*info)) break;
    }
    PlayUiSound("level_up");
}

void LevelupViewController::Close() {
    PlayUiSound("close");
    open = false;
    for (const char* gate : kGates) CloseOneShot(gate);
    if (semaphore) semaphore->Release();
}

Engine::Task<> LevelupViewController::ReopenNextFrame(std::string gate) {
    co_await Engine::Tasks::Yield();
    if (open) OpenOneShot(gate);
}

void LevelupViewController::RegisterHandlers() {
    WithOneShotEvent(
        UiEvents::PlayerLevelup,
        [this]() -> Engine::Task<> {
            TryLevelupPlayer();
            return ReopenNextFrame(kPlayerGate);
        },
        kPlayerGate);
    WithOneShotEvent(
        UiEvents::BulletLevelup,
        [this](BulletInfo& info) -> Engine::Task<> {
            TryLevelupBullet(info);
            return ReopenNextFrame(kBulletGate);
        },
        kBulletGate);
    WithOneShotEvent(
        UiEvents::BulletQuickLevelup,
        [this]() -> Engine::Task<> {
            TryQuickLevelUp();
            return ReopenNextFrame(kQuickGate);
        },
        kQuickGate);
    WithOneShotEvent(
        UiEvents::LevelupClose,
        [this]() -> Engine::Task<> {
            Close();
            return Engine::Tasks::CompletedTask();
        },
        kCloseGate);
}

}  // namespace Korvane
