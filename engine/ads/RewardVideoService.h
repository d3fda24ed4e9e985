#pragma once
/// The store platform's rewarded-video service as the game sees it: initialise with the account's media
/// settings, make an ad for a request, load it, show it, and hear back through two listeners. Listeners may be
/// called on any thread, as a real service calls them; whoever receives them hands the outcome to the main
/// thread. There is no such service on a desktop, so the engine offers a simulated one (SimulatedRewardVideo.h).
#include <memory>
#include <string>

namespace Engine::Ads {

/// What the account gives the game. mediaKey is a secret: it is never logged, shown or written anywhere else.
struct MediaConfig {
    std::string mediaId;
    std::string mediaName;
    std::string mediaKey;
    std::string mediaVersion;
    std::string channel;
    std::string clientId;
    bool debugLog = false;
    bool shakeInteraction = false;
};

/// The device data the game lets the service use: none.
struct PrivacyConfig {
    bool canUseLocation = false;
    bool canUsePhoneState = false;
    bool canUseWifiState = false;
    bool canWriteExternalStorage = false;
    bool canUseAndroidId = false;
    bool canReadInstalledPackages = false;
    std::string devImei;  ///< empty
};

struct RewardVideoRequest {
    std::string spaceId;
    std::string extraData = "{}";
    std::string rewardName;
    int rewardCount = 1;
    std::string userId;
};

class RewardVideoLoadListener {
public:
    virtual ~RewardVideoLoadListener() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnRewardVideoCached() = 0;
    virtual void OnRewardVideoAdLoad() = 0;
};

class RewardVideoInteractionListener {
public:
    virtual ~RewardVideoInteractionListener() = default;
    virtual void OnAdShow() {}
    virtual void OnAdClose() {}
    virtual void OnVideoComplete() {}
    virtual void OnVideoError() {}
    virtual void OnRewardVerify(bool verified, int amount, const std::string& rewardName, int code,
                                const std::string& message) = 0;
    virtual void OnSkippedVideo() {}
    virtual void OnAdVideoBarClick() {}
};

class RewardVideoAd {
public:
    virtual ~RewardVideoAd() = default;
    /// For log lines only.
    virtual std::string AdType() const = 0;
    virtual void Load(std::shared_ptr<RewardVideoLoadListener> listener) = 0;
    /// Main thread. Shows a loaded ad; nothing for one that is not loaded.
    virtual void Show(std::shared_ptr<RewardVideoInteractionListener> listener) = 0;
    /// Main thread. No listener of this ad is called after it.
    virtual void Dispose() = 0;
};

class RewardVideoService {
public:
    virtual ~RewardVideoService() = default;
    /// No completion callback: IsInitialized turns true some time later (or never).
    virtual void Init(const MediaConfig& media, const PrivacyConfig& privacy) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void RequestPermissionIfNecessary() = 0;
    virtual std::unique_ptr<RewardVideoAd> CreateAd(const RewardVideoRequest& request) = 0;
};

}  // namespace Engine::Ads
