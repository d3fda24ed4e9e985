#pragma once
/// DataCache: the game's single store of state. It holds the seven configuration lists for the whole run,
/// owns the live PlayerInfo, saves it after every lasting change, and carries out every change of coins,
/// diamonds, combat points, levels, stage progress and guide bookkeeping, raising "coin.modify",
/// "diamond.modify" and "cp.modify" on the UI event queue.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Singletons.h"
#include "engine/render/Sprite.h"
#include "game/data/BulletConfig.h"
#include "game/data/BulletExEffConfig.h"
#include "game/data/GuideConfig.h"
#include "game/data/MonsterConfig.h"
#include "game/data/PCHpInfo.h"
#include "game/data/PlayerInfo.h"
#include "game/data/SaveWriter.h"
#include "game/data/StageInfo.h"
#include "game/data/StatLvScaleInfo.h"

namespace Engine {
class Transform;
}

namespace Korvane {

using Engine::SingletonComponent;

struct StageReward {
    int Coins = 0;
    int Diamonds = 0;
    Engine::SpritePtr Icon;  ///< icon of the bullet the stage unlocks; nullptr when none
};

class DataCache : public SingletonComponent<DataCache> {
public:
    std::vector<Config::BulletConfig> BulletConfigs;
    std::vector<Config::BulletExEffConfig> BulletExEffConfigs;
    std::vector<Config::MonsterConfig> MonsterConfigs;
    std::vector<Config::PCHpInfo> PcHpConfigs;
    std::vector<Config::StageInfo> StageConfigs;
    std::vector<Config::StatLvScaleInfo> StatLvScaleConfigs;
    std::vector<Config::GuideConfig> GuideConfigs;

    Korvane::PlayerInfo PlayerInfo;
    Config::StageInfo CurStageInfo;

    static constexpr int CurrencyMaxValue = 999999999;
    static constexpr int CpMaxValue = 10;
    /// The effects a new bullet starts with, one per effect slot.
    static constexpr std::array<int, 5> InitialEffectIds = {2995, 2996, 2997, 2998, 2999};

    static inline const std::string ToastFireWithoutBullet = "未选择子弹 无法攻击";
    static inline const std::string ToastMoveBeforeAvatarTurn = "敌人回合 无法行动";
    static inline const std::string ToastNoNeedLoad = "无需装填";
    static inline const std::string ToastFireUsedBullet = "重置前无法使用";

    /// The bullet roster installs these: the sum of ExAtk over the bullets it holds (Atk is 0 without it),
    /// and the receiver of the whole slot list after ReplaceBulletInBattle.
    std::function<float()> RosterExAtk;
    std::function<void(const std::vector<int>&)> RosterSetBulletsInUse;

    /// Start-up: scales "GameObjects", loads the configuration lists (throws Config::ConfigLoadError when one
    /// is missing or malformed), loads or creates the player and validates it.
    void LoadData();
    /// Only the seven configuration lists, in the start-up order.
    void LoadConfigs();
    void LoadPlayerInfo();
    /// Writes the progress file now (atomic and durable); false (state kept in memory) when it could not be
    /// written. Also writes what RequestSave asked for. A failure is retried by the next save (quit included,
    /// even with nothing new to save), and the player is told by a toast the first time each cause comes up
    /// in the run (at the end of the frame, never while the game shuts down).
    bool SaveInfoToLocal();
    /// The causes of failed saves told so far in this run, in order.
    const std::vector<std::string>& SaveProblemsShown() const { return saveProblemsShown; }
    /// Asks for a save at the end of the current frame (of the next one when called between frames): any
    /// number of requests in a frame cost one write, made on the writer thread from a snapshot taken at the
    /// frame's end, so the frame never waits for the disk. Quit and the store's destruction write one still
    /// pending and wait for the writer.
    void RequestSave();
    bool SavePending() const { return savePending; }
    /// Waits until the writer thread has written every save handed to it, and reports their outcomes now
    /// (a failure as SaveInfoToLocal reports one); otherwise they are reported at the start of the next frame.
    void FinishSaves();
    /// Whether the writer thread has nothing queued or being written.
    bool SavesIdle() const { return !writer || writer->Idle(); }
    bool CreatedNewInfo() const { return createdNewInfo; }
    const std::string& FileName() const { return fileName; }

    int GetCurStage() const { return PlayerInfo.StageLevel; }
    int GetNextStage();
    std::vector<Config::MonsterConfig> GetMonstersByStage(int stageLevel);
    StageReward GetCurStageReward() const;
    void AwardPhasedByCurStage();
    void AwardByCurStage();

    void PlayerLevelup();
    float GetPlayerHpMax() const;
    void BulletLevelup(BulletInfo& info);
    void ReplaceBulletInBattle(int knapsackIndex, int slotIndex);

    std::pair<int, int> PreviewOfflineReward(float hours) const;
    bool GetOfflineReward(int coin, int diamond);
    void UpdateOnlineTime(const std::string& time);

    bool TryModifyCoin(int val);
    bool TryModifyDiamond(int val);
    int GetAvailableCoin() const { return PlayerInfo.Coin; }
    int GetAvailableDiamond() const { return PlayerInfo.Diamond; }
    int GetAvailableCp() const { return PlayerInfo.CP; }
    void ModifyCp(int val);
    void ClearCp();

    std::string GetCoinStr() const { return GetNumStr(PlayerInfo.Coin); }
    std::string GetDiamondStr() const { return GetNumStr(PlayerInfo.Diamond); }
    /// 9999 -> "9999", 12345 -> "12.3K", 100000 -> "0.1M", 123456789 -> "0.1B".
    static std::string GetNumStr(int num);

    std::vector<Config::BulletExEffConfig> GetInitialEffects() const;

    /// Whether guide id is due; guide is set to its row whenever one exists.
    bool TryGetGuide(int id, const Config::GuideConfig*& guide) const;
    std::optional<std::vector<std::string>> GetPlayerGuide();
    std::optional<std::vector<std::string>> GetMonsterGuide();
    std::optional<std::vector<std::string>> GetLevelupGuide() const;
    std::optional<std::vector<std::string>> GetRefineGuide() const;
    std::optional<std::vector<std::string>> GetBattleGuide() const;
    std::optional<std::vector<std::string>> AfterEnterLevelUp();
    std::optional<std::vector<std::string>> AfterEnterReforge();

    /// The configuration rows by key (first matching row), nullptr when none.
    const Config::BulletConfig* FindBulletConfig(int id) const;
    const Config::BulletExEffConfig* FindEffectConfig(int id) const;
    const Config::StageInfo* FindStageByLevel(int level) const;
    const Config::PCHpInfo* FindRank(int level) const;

    /// The new player record built from the tables.
    Korvane::PlayerInfo MakeNewPlayer() const;
    /// Repairs a loaded record against the tables and sets CurStageInfo. Beyond the plain clamps (coins, hit
    /// points, progress, rank), which it does silently, it returns what it had to change for the game to be
    /// playable, one line each naming the field: a stage level no stage has goes back to stage 1; a record
    /// whose slots hold no usable bullet gets slots (and, when it owns none, the starting bullets). Unknown
    /// bullets and effects are kept, as empty slots.
    std::vector<std::string> GetValidPlayerInfo();

    Engine::Transform* GameObjectHolder() const { return gameobjectHolder.Get(); }

protected:
    void OnApplicationQuit() override;
    void OnSingletonDestroy() override;

private:
    float RecomputeExAtk() const;
    std::optional<std::vector<std::string>> ShowAndMarkRead(int id);
    std::optional<std::vector<std::string>> ShowIfDue(int id) const;
    void CheckSavedBullets();
    std::vector<std::string> RepairBullets();
    bool CanLoadABullet() const;
    /// Hands a snapshot of the player to the writer thread.
    void QueueSave();
    /// Main thread: what a finished save means for the next one and for the player.
    void SaveFinished(const SaveWriter::Outcome& outcome);

    std::string fileName = "PlayerInfo.json";
    bool createdNewInfo = false;
    bool savePending = false;
    bool lastSaveFailed = false;
    std::vector<std::string> saveProblemsShown;
    Engine::Ref<Engine::Transform> gameobjectHolder;
    std::unique_ptr<SaveWriter> writer;  // made at the first queued save
};

}  // namespace Korvane
