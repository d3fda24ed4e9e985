#pragma once
/// The simulated rewarded-video service: each outcome a real one can give, chosen by a mode, with its listener
/// calls made from a worker thread. "video" shows a real full-screen overlay with a countdown; its close button
/// appears when the countdown ends, and closing then verifies the reward.
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/RewardVideoService.h"

namespace Engine::Ads {

enum class SimulatedAdMode {
    Instant,           ///< loads and verifies at once, no overlay (tests, the bot)
    Video,             ///< the overlay; verified when closed after the countdown
    LoadFailure,       ///< the load fails with failureCode and failureMessage
    Unverified,        ///< the overlay; closed without a reward verification
    NeverInitialized,  ///< IsInitialized never turns true
    Slow,              ///< loads after slowSeconds of wall time, then as Video
};

/// "instant", "video", "load_failure", "unverified", "never_initialized", "slow"; nothing for another text.
std::optional<SimulatedAdMode> ParseSimulatedAdMode(const std::string& text);

struct SimulatedAdOptions {
    SimulatedAdMode mode = SimulatedAdMode::Video;
    float countdownSeconds = 5.0f;  ///< frame-clock seconds before the overlay can be closed
    float slowSeconds = 3.0f;
    int failureCode = 40004;
    std::string failureMessage = "no ad to show";
};

std::unique_ptr<RewardVideoService> MakeSimulatedRewardVideoService(const SimulatedAdOptions& options);

}  // namespace Engine::Ads
