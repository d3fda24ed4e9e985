#pragma once
/// OfflineViewController: the offline reward screen's run. Show(hours) offers the reward for the hours away and
/// completes when the screen closes. Single collect pays once and closes; double asks the ad manager for a video
/// worth twice as much and closes once it is granted, or stays usable when it is not; close pays nothing and
/// leaves the away time growing. Every act goes through one gate, so a second press acts on nothing.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "framework/core/ViewControllerBase.h"

namespace Korvane {

class OfflineView;

class OfflineViewController : public UIFrameWork::ViewControllerBase {
public:
    static constexpr const char* Gate = "offline";

    /// Opens the screen for hours away and completes when it closes (at once when no view could be made).
    Engine::Task<> Show(float hours);
    /// 1: collect now; more: the same times multiple, for a video.
    void GetOfflineReward(int multiple);
    /// The video this screen asked for was granted (the ad manager has paid).
    void RewardSuccess();
    void Close();

    OfflineView* View() const;
    int Coin() const { return coin; }
    int Diamond() const { return diamond; }
    float OfflineHour() const { return offlineHour; }

    void RegisterHandlers() override;

private:
    std::unique_ptr<Engine::AsyncSemaphore> semaphore;
    Engine::Ref<OfflineView> view;
    float offlineHour = 0;
    int coin = 0;
    int diamond = 0;
    bool closed = false;
};

}  // namespace Korvane
