#include "game/data/DataCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "framework/core/UIComponentProvider.h"
#include "game/data/ConfigLoader.h"
#include "game/data/GuidePatterns.h"
#include "game/data/JsonRecorder.h"
#include "game/data/SpriteAssetCache.h"
#include "game/ui/ToastManager.h"
#include "game/ui/UiEvents.h"
#include "game/ui/UiText.h"

namespace Korvane {

namespace {

using UIFrameWork::UIComponentProvider;

template <class Row, class Pred>
const Row* FirstRow(const std::vector<Row>& rows, Pred pred) {
    auto it = std::find_if(rows.begin(), rows.end(), pred);
    return it == rows.end() ? nullptr : &*it;
}

}  // namespace

// ---- loading ---------------------------------------------------------------------------------------------

void DataCache::LoadData() {
    if (Engine::GameObject* holder = Engine::World::Current().Find("GameObjects")) {
        gameobjectHolder = holder->GetTransform();
        const float widthFactor = static_cast<float>(Engine::Screen::Width()) / Engine::Screen::DesignWidth;
        if (widthFactor > 0) holder->GetTransform()->SetLocalScale(Engine::Vector3::One() * (1.0f / widthFactor));
    }
    LoadConfigs();
    LoadPlayerInfo();
}

void DataCache::LoadConfigs() {
    using Config::ConfigLoader;
    BulletConfigs = ConfigLoader::LoadConfig<Config::BulletConfig>();
    BulletExEffConfigs = ConfigLoader::LoadConfig<Config::BulletExEffConfig>();
    MonsterConfigs = ConfigLoader::LoadConfig<Config::MonsterConfig>();
    PcHpConfigs = ConfigLoader::LoadConfig<Config::PCHpInfo>();
    StageConfigs = ConfigLoader::LoadConfig<Config::StageInfo>();
    StatLvScaleConfigs = ConfigLoader::LoadConfig<Config::StatLvScaleInfo>();
    GuideConfigs = ConfigLoader::LoadConfig<Config::GuideConfig>();
}

Korvane::PlayerInfo DataCache::MakeNewPlayer() const {
    Korvane::PlayerInfo info;
    info.Rank = 1;
    info.StageLevel = 1;
    info.StageProgress = 1;
    info.CP = 0;
    info.Coin = 500;
    info.Diamond = 200;
    info.BulletInUsing = {0, 1, 2, 3};
    for (const auto& config : BulletConfigs) {
        if (config.UnlockStage != 0) continue;
        BulletInfo bullet;
        bullet.Rank = info.Rank;
        bullet.ConfigId = config.Id;
        info.BulletInKnapsack.push_back(std::move(bullet));
    }
    return info;
}

void DataCache::LoadPlayerInfo() {
    FinishSaves();  // what the writer thread still holds is newer than the file
    createdNewInfo = false;
    // What the load had to change that the player would miss; the original file is kept beside the repair.
    std::vector<std::string> repaired;
    JsonRecorder::LoadStatus status = JsonRecorder::LoadStatus::Loaded;
    auto loaded = JsonRecorder::Load<Korvane::PlayerInfo>(
        fileName, [&repaired](const Engine::Json& json) { return PlayerInfoFromJson(json, &repaired); }, &status);
    if (loaded) {
        PlayerInfo = std::move(*loaded);
    } else {
        createdNewInfo = true;
        PlayerInfo = MakeNewPlayer();
    }
    if (status == JsonRecorder::LoadStatus::Failed) {
        // The save may be intact behind a passing error: play on a new player, but leave the file alone
        // (JsonRecorder refuses the saves) so that the next start can read it.
        Engine::Log::Error("DataCache: the progress file could not be read; this run plays a new player that is not saved");
        GetValidPlayerInfo();
        return;
    }
    for (std::string& what : repaired) what += "; it takes its default";
    const std::vector<std::string> fixes = GetValidPlayerInfo();
    repaired.insert(repaired.end(), fixes.begin(), fixes.end());
    if (createdNewInfo) {
        SaveInfoToLocal();
        return;
    }
    if (repaired.empty()) return;
    std::string fields;
    for (const std::string& what : repaired) {
        Engine::Log::Warning("DataCache: save repaired: " + what);
        fields += (fields.empty() ? "" : ", ") + what.substr(0, what.find(':'));
    }
    JsonRecorder::MoveAside(JsonRecorder::GetFullPath(fileName), "was repaired on load (" + fields + ")", true);
    SaveInfoToLocal();
}

void DataCache::CheckSavedBullets() {
    // A table edit may retire a bullet or an effect that a save still names. The record keeps it, so that it
    // comes back with its row: the effect is an empty slot meanwhile, and a battle slot naming the bullet (or a
    // position past the owned list) is an empty slot of the roster. Slot indexes never shift.
    auto& bag = PlayerInfo.BulletInKnapsack;
    for (BulletInfo& bullet : bag) {
        if (!FindBulletConfig(bullet.ConfigId)) {
            Engine::Log::Warning("DataCache: saved bullet " + std::to_string(bullet.ConfigId) +
                                 " is not in the tables; it is kept but cannot be used");
            continue;
        }
        for (int id : bullet.EffectIds)
            if (!FindEffectConfig(id))
                Engine::Log::Warning("DataCache: saved effect " + std::to_string(id) + " of bullet " +
                                     std::to_string(bullet.ConfigId) + " is not in the tables; its slot stays empty");
    }
    const auto& slots = PlayerInfo.BulletInUsing;
    for (size_t s = 0; s < slots.size(); ++s)
        if (slots[s] < 0 || static_cast<size_t>(slots[s]) >= bag.size())
            Engine::Log::Warning("DataCache: battle slot " + std::to_string(s) + " names owned bullet " +
                                 std::to_string(slots[s]) + ", which is not there; the slot stays empty");
}

bool DataCache::CanLoadABullet() const {
    const auto& bag = PlayerInfo.BulletInKnapsack;
    return std::any_of(PlayerInfo.BulletInUsing.begin(), PlayerInfo.BulletInUsing.end(), [&](int slot) {
        return slot >= 0 && static_cast<size_t>(slot) < bag.size() && FindBulletConfig(bag[static_cast<size_t>(slot)].ConfigId);
    });
}

std::vector<std::string> DataCache::RepairBullets() {
    std::vector<std::string> repaired;
    auto& p = PlayerInfo;
    // A level outside 1..player rank (or one that did not read) would price and hit off the curve.
    for (BulletInfo& bullet : p.BulletInKnapsack) bullet.Rank = std::clamp(bullet.Rank, 1, std::max(p.Rank, 1));
    if (CanLoadABullet()) return repaired;
    const bool anyKnown = std::any_of(p.BulletInKnapsack.begin(), p.BulletInKnapsack.end(),
                                      [this](const BulletInfo& b) { return FindBulletConfig(b.ConfigId) != nullptr; });
    std::vector<int> slots;
    if (anyKnown) {
        // The bullets are there but no slot holds one: the first four usable ones take the slots.
        for (size_t i = 0; i < p.BulletInKnapsack.size() && slots.size() < 4; ++i)
            if (FindBulletConfig(p.BulletInKnapsack[i].ConfigId)) slots.push_back(static_cast<int>(i));
        repaired.push_back("BulletInUsing: no battle slot holds a bullet that can be used; the slots take the first "
                           "owned ones");
    } else {
        // Nothing owned can be fired: the starting bullets join the record (the unknown ones stay, to come back
        // with their rows) and take the slots.
        const Korvane::PlayerInfo fresh = MakeNewPlayer();
        for (const BulletInfo& bullet : fresh.BulletInKnapsack) {
            if (slots.size() < 4) slots.push_back(static_cast<int>(p.BulletInKnapsack.size()));
            p.BulletInKnapsack.push_back(bullet);
        }
        repaired.push_back(fresh.BulletInKnapsack.empty()
                               ? "BulletInKnapsack: no saved bullet can be used, and the tables have no starting bullet"
                               : "BulletInKnapsack: no saved bullet can be used; the starting bullets were added");
    }
    p.BulletInUsing = std::move(slots);
    return repaired;
}

std::vector<std::string> DataCache::GetValidPlayerInfo() {
    std::vector<std::string> repaired;
    auto& p = PlayerInfo;
    // A rank the table does not have would leave every rank lookup empty.
    if (!PcHpConfigs.empty()) p.Rank = std::clamp(p.Rank, 1, static_cast<int>(PcHpConfigs.size()));
    const Config::StageInfo* stage = FindStageByLevel(p.StageLevel);
    if (p.StageLevel < 1 && !StageConfigs.empty()) {
        // Stages count from 1: a level below that is no place in the game, so play starts at the first stage.
        // A level past the table is the game's own doing (the last stage was cleared) and plays the last row.
        const Config::StageInfo* first = FindStageByLevel(1);
        if (!first) first = &*std::min_element(StageConfigs.begin(), StageConfigs.end(),
                                               [](const auto& a, const auto& b) { return a.Level < b.Level; });
        repaired.push_back("StageLevel: " + std::to_string(p.StageLevel) + " is not in the stage table; play resumes at stage " +
                           std::to_string(first->Level));
        stage = first;
        p.StageLevel = first->Level;
        p.StageProgress = 1;
    }
    if (!stage && !StageConfigs.empty()) stage = &StageConfigs.back();
    const int steps = stage ? static_cast<int>(stage->Monsters.size()) : 0;
    p.StageProgress = p.StageProgress < 1 ? 1 : std::min(p.StageProgress, steps);
    p.CP = 0;
    p.Coin = p.Coin < 0 ? 0 : std::min(p.Coin, CurrencyMaxValue);
    p.Diamond = p.Diamond < 0 ? 0 : std::min(p.Diamond, CurrencyMaxValue);
    const int hpMax = static_cast<int>(GetPlayerHpMax());
    p.Hp = p.Hp <= 0 ? hpMax : std::min(p.Hp, hpMax);
    std::vector<int> unique;
    for (int id : p.ReadGuide)
        if (std::find(unique.begin(), unique.end(), id) == unique.end()) unique.push_back(id);
    p.ReadGuide = std::move(unique);
    CheckSavedBullets();
    const std::vector<std::string> bullets = RepairBullets();
    repaired.insert(repaired.end(), bullets.begin(), bullets.end());
    CurStageInfo = stage ? *stage : Config::StageInfo{};
    p.Atk = RecomputeExAtk();
    return repaired;
}

bool DataCache::SaveInfoToLocal() {
    savePending = false;  // this write carries every change requested so far
    // It also carries what a queued save holds, so that one goes; one being written finishes first, or it
    // would land over this newer one.
    if (writer) writer->Finish(true);
    std::string cause;
    const bool ok = JsonRecorder::Save(PlayerInfo, fileName, &cause);
    SaveFinished({ok, cause});
    return ok;
}

void DataCache::SaveFinished(const SaveWriter::Outcome& outcome) {
    lastSaveFailed = !outcome.ok;
    if (outcome.ok) return;
    const std::string& cause = outcome.cause;
    if (std::find(saveProblemsShown.begin(), saveProblemsShown.end(), cause) == saveProblemsShown.end()) {
        saveProblemsShown.push_back(cause);
        // Deferred: a save runs from end-of-frame actions and destruction hooks, where making the toast's
        // objects is not safe; an action queued while the world shuts down never runs, which is right.
        if (!IsDoomed()) {
            Engine::Ref<DataCache> self(this);
            GetGameObject()->GetWorld().RunAtEndOfFrame([self, cause] {
                if (!self.Get()) return;
                // In the player's language, with the system's own words for the cause ("Read-only file system").
                const std::string text = UiText::Format("toast.saveFailed", {cause});
                Engine::Log::Info("DataCache: the player is told: " + text);
                if (ToastManager* toasts = ToastManager::Instance()) toasts->AppendToast(text);
            });
        }
    }
}

void DataCache::QueueSave() {
    savePending = false;
    if (!writer) {
        // The writer posts each outcome to the main thread's queue; the Ref skips a store gone meanwhile.
        Engine::TaskScheduler* tasks = &GetGameObject()->GetWorld().Tasks();
        Engine::Ref<DataCache> self(this);
        writer = std::make_unique<SaveWriter>([this](const SaveWriter::Outcome& outcome) { SaveFinished(outcome); },
                                              [tasks, self] {
                                                  tasks->Post([self] {
                                                      if (DataCache* cache = self.Get(); cache && cache->writer)
                                                          cache->writer->ReportFinished();
                                                  });
                                              });
    }
    // The snapshot and the path are taken here: the writer thread reads neither the store nor the world.
    writer->Submit([json = ToJson(PlayerInfo), path = JsonRecorder::GetFullPath(fileName), name = fileName] {
        SaveWriter::Outcome outcome;
        outcome.ok = JsonRecorder::SaveJsonTo(json, path, name, &outcome.cause);
        return outcome;
    });
}

void DataCache::FinishSaves() {
    if (writer) writer->Finish();
}

void DataCache::RequestSave() {
    if (savePending) return;
    savePending = true;
    // One write at the frame's end for the whole burst (a level-up loop, a death and the stage result). The
    // Ref skips a store that went meanwhile; its destruction wrote the save already.
    Engine::Ref<DataCache> self(this);
    GetGameObject()->GetWorld().RunAtEndOfFrame([self] {
        if (DataCache* cache = self.Get(); cache && cache->savePending) cache->QueueSave();
    });
}

// A save that failed is tried again on the way out even when nothing changed since: the disk may be back.
void DataCache::OnApplicationQuit() {
    FinishSaves();
    if (savePending || lastSaveFailed) SaveInfoToLocal();
}

void DataCache::OnSingletonDestroy() {
    if (savePending) SaveInfoToLocal();  // after a quit, whose retry has just run
    FinishSaves();
    writer.reset();
}

float DataCache::RecomputeExAtk() const { return RosterExAtk ? RosterExAtk() : 0.0f; }

// ---- lookups ---------------------------------------------------------------------------------------------

const Config::BulletConfig* DataCache::FindBulletConfig(int id) const {
    return FirstRow(BulletConfigs, [id](const auto& r) { return r.Id == id; });
}
const Config::BulletExEffConfig* DataCache::FindEffectConfig(int id) const {
    return FirstRow(BulletExEffConfigs, [id](const auto& r) { return r.Id == id; });
}
const Config::StageInfo* DataCache::FindStageByLevel(int level) const {
    return FirstRow(StageConfigs, [level](const auto& r) { return r.Level == level; });
}
const Config::PCHpInfo* DataCache::FindRank(int level) const {
    return FirstRow(PcHpConfigs, [level](const auto& r) { return r.Level == level; });
}

// ---- stages and rewards ----------------------------------------------------------------------------------

int DataCache::GetNextStage() {
    PlayerInfo.StageLevel += 1;
    const Config::StageInfo* stage = FindStageByLevel(PlayerInfo.StageLevel);
    if (!stage && !StageConfigs.empty()) stage = &StageConfigs.back();
    if (stage) CurStageInfo = *stage;
    RequestSave();
    return PlayerInfo.StageLevel;
}

std::vector<Config::MonsterConfig> DataCache::GetMonstersByStage(int stageLevel) {
    std::vector<Config::MonsterConfig> monsters;
    const Config::StageInfo* stage = FindStageByLevel(stageLevel);
    if (!stage) return monsters;
    CurStageInfo = *stage;
    for (int id : stage->Monsters)
        if (auto* m = FirstRow(MonsterConfigs, [id](const auto& r) { return r.Id == id; })) monsters.push_back(*m);
    return monsters;
}

StageReward DataCache::GetCurStageReward() const {
    StageReward reward;
    reward.Coins = static_cast<int>(CurStageInfo.Monsters.size()) * CurStageInfo.BattleGold;
    reward.Diamonds = CurStageInfo.StageDia;
    const int stageId = CurStageInfo.Id;
    if (auto* bullet = FirstRow(BulletConfigs, [stageId](const auto& r) { return r.UnlockStage == stageId; }))
        if (auto* cache = SpriteAssetCache::Instance()) reward.Icon = cache->Get("BulletIcon", bullet->Icon);
    return reward;
}

void DataCache::AwardPhasedByCurStage() { TryModifyCoin(CurStageInfo.BattleGold); }

void DataCache::AwardByCurStage() {
    TryModifyDiamond(CurStageInfo.StageDia);
    const int stageId = CurStageInfo.Id;
    if (auto* config = FirstRow(BulletConfigs, [stageId](const auto& r) { return r.UnlockStage == stageId; })) {
        const int id = config->Id;
        const bool owned = std::any_of(PlayerInfo.BulletInKnapsack.begin(), PlayerInfo.BulletInKnapsack.end(),
                                       [id](const BulletInfo& b) { return b.ConfigId == id; });
        if (!owned) {
            BulletInfo bullet;
            bullet.Rank = 1;
            bullet.ConfigId = id;
            PlayerInfo.BulletInKnapsack.push_back(std::move(bullet));
        }
    }
    RequestSave();
}

// ---- levels ----------------------------------------------------------------------------------------------

void DataCache::PlayerLevelup() {
    if (PlayerInfo.Rank >= static_cast<int>(PcHpConfigs.size())) return;
    PlayerInfo.Rank += 1;
    if (const auto* row = FindRank(PlayerInfo.Rank)) PlayerInfo.Hp = row->Hp;
    RequestSave();
}

float DataCache::GetPlayerHpMax() const {
    const auto* row = FindRank(PlayerInfo.Rank);
    return row ? static_cast<float>(row->Hp) : 0.0f;
}

void DataCache::BulletLevelup(BulletInfo& info) {
    if (info.Rank >= PlayerInfo.Rank) return;
    info.Rank += 1;
    PlayerInfo.Atk = RecomputeExAtk();
    RequestSave();
}

void DataCache::ReplaceBulletInBattle(int knapsackIndex, int slotIndex) {
    auto& slots = PlayerInfo.BulletInUsing;
    // A slot or a bullet that is not there would hand the roster an index past its lists.
    if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= slots.size() || knapsackIndex < 0 ||
        static_cast<size_t>(knapsackIndex) >= PlayerInfo.BulletInKnapsack.size()) {
        Engine::Log::Warning("DataCache: no slot " + std::to_string(slotIndex) + " or no owned bullet " +
                             std::to_string(knapsackIndex) + "; battle slots unchanged");
        return;
    }
    slots[static_cast<size_t>(slotIndex)] = knapsackIndex;
    if (RosterSetBulletsInUse) RosterSetBulletsInUse(slots);
    RequestSave();
}

// ---- offline and online time -----------------------------------------------------------------------------

std::pair<int, int> DataCache::PreviewOfflineReward(float hours) const {
    if (StageConfigs.empty()) return {0, 0};
    const size_t index = PlayerInfo.Rank < 0 ? 0 : static_cast<size_t>(PlayerInfo.Rank);
    const Config::StageInfo& row = index < StageConfigs.size() ? StageConfigs[index] : StageConfigs.back();
    const float coins = static_cast<float>(row.GoldDaily) / 24.0f * hours;
    const float diamonds = static_cast<float>(row.DiaDaily) / 24.0f * hours;
    return {static_cast<int>(std::floor(coins)), static_cast<int>(std::floor(diamonds))};
}

bool DataCache::GetOfflineReward(int coin, int diamond) {
    bool diamondsAdded = false;
    if (TryModifyCoin(coin)) diamondsAdded = TryModifyDiamond(diamond);
    RequestSave();
    return diamondsAdded;
}

void DataCache::UpdateOnlineTime(const std::string& time) {
    PlayerInfo.LastOnlineTime = time;
    RequestSave();
}

// ---- economy ---------------------------------------------------------------------------------------------

namespace {
// 64-bit sum so that a large gain on a large balance caps instead of wrapping negative.
bool TryModify(int& amount, int val, int cap) {
    const long long n = static_cast<long long>(amount) + val;
    if (n < 0) return false;
    amount = static_cast<int>(std::min<long long>(n, cap));
    return true;
}
}  // namespace

bool DataCache::TryModifyCoin(int val) {
    if (!TryModify(PlayerInfo.Coin, val, CurrencyMaxValue)) return false;
    UiEvents::CoinModify.Raise();
    return true;
}

bool DataCache::TryModifyDiamond(int val) {
    if (!TryModify(PlayerInfo.Diamond, val, CurrencyMaxValue)) return false;
    UiEvents::DiamondModify.Raise();
    return true;
}

void DataCache::ModifyCp(int val) {
    const long long n = static_cast<long long>(PlayerInfo.CP) + val;
    PlayerInfo.CP = static_cast<int>(std::clamp<long long>(n, 0, CpMaxValue));
    UiEvents::CpModify.Raise(PlayerInfo.CP);
}

void DataCache::ClearCp() {
    PlayerInfo.CP = 0;
    UiEvents::CpModify.Raise(PlayerInfo.CP);
}

std::string DataCache::GetNumStr(int num) {
    if (num <= 9999) return std::to_string(num);
    float value = 0;
    const char* suffix = "";
    if (num <= 99999) {
        value = static_cast<float>(num) / 1000.0f;
        suffix = "K";
    } else if (num <= 99999999) {
        value = static_cast<float>(num) / 1000000.0f;
        suffix = "M";
    } else {
        value = static_cast<float>(num) / 1000000000.0f;
        suffix = "B";
    }
    // One decimal, a half rounding away from zero as number displays do (1.25M shows as 1.3M).
    const double tenths = std::round(static_cast<double>(value) * 10.0);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f%s", tenths / 10.0, suffix);
    return buf;
}

std::vector<Config::BulletExEffConfig> DataCache::GetInitialEffects() const {
    std::vector<Config::BulletExEffConfig> effects;
    for (const auto& row : BulletExEffConfigs)
        if (std::find(InitialEffectIds.begin(), InitialEffectIds.end(), row.Id) != InitialEffectIds.end())
            effects.push_back(row);
    return effects;
}

// ---- guides ----------------------------------------------------------------------------------------------

bool DataCache::TryGetGuide(int id, const Config::GuideConfig*& guide) const {
    guide = FirstRow(GuideConfigs, [id](const auto& r) { return r.ID == id; });
    if (!guide) return false;
    const auto& read = PlayerInfo.ReadGuide;
    if (std::find(read.begin(), read.end(), id) != read.end()) return false;
    if (!guide->PiD) return true;
    if (*guide->PiD == 0) return false;
    return std::find(read.begin(), read.end(), *guide->PiD) != read.end();
}

std::optional<std::vector<std::string>> DataCache::ShowIfDue(int id) const {
    const Config::GuideConfig* guide = nullptr;
    if (!TryGetGuide(id, guide)) return std::nullopt;
    return guide->Imgs;
}

std::optional<std::vector<std::string>> DataCache::ShowAndMarkRead(int id) {
    auto imgs = ShowIfDue(id);
    if (!imgs) return std::nullopt;
    PlayerInfo.ReadGuide.push_back(id);
    RequestSave();
    return imgs;
}

std::optional<std::vector<std::string>> DataCache::GetPlayerGuide() {
    if (auto imgs = ShowAndMarkRead(GuidePatterns::kPlayer)) return imgs;
    return ShowAndMarkRead(GuidePatterns::kPlayerSecond);
}
std::optional<std::vector<std::string>> DataCache::GetMonsterGuide() { return ShowAndMarkRead(GuidePatterns::kMonster); }
std::optional<std::vector<std::string>> DataCache::GetLevelupGuide() const { return ShowIfDue(GuidePatterns::kLevelup); }
std::optional<std::vector<std::string>> DataCache::GetRefineGuide() const { return ShowIfDue(GuidePatterns::kReforge); }
std::optional<std::vector<std::string>> DataCache::GetBattleGuide() const { return ShowIfDue(GuidePatterns::kBattle); }

std::optional<std::vector<std::string>> DataCache::AfterEnterLevelUp() {
    if (PlayerInfo.EnterLevelUp) return std::nullopt;
    PlayerInfo.EnterLevelUp = true;
    RequestSave();
    return GetLevelupGuide();
}

std::optional<std::vector<std::string>> DataCache::AfterEnterReforge() {
    if (PlayerInfo.EnterReforge) return std::nullopt;
    PlayerInfo.EnterReforge = true;
    RequestSave();
    return GetRefineGuide();
}

}  // namespace Korvane
