/*
 * Carries one ad request from load to outcome across two threads. Awake creates the service and
 * starts its initialisation, and Update latches readiness before it runs the queued actions. A
 * load hands the service a listener whose success callback is posted to the mailbox; the next
 * drain runs it on the main thread, where it shows the video with a second listener that posts the
 * outcome the same way. During a replay, readiness and the number of actions run per frame come
 * from the record instead of from the service's own timing.
 */
#include "game/services/RewardedAdClient.h"

#include <algorithm>
#include <chrono>

#include "engine/ads/SimulatedRewardVideo.h"
#include "engine/core/World.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "game/replay/OutsideAnswers.h"

namespace Korvane::Services {

namespace {
// Compares the calling thread with the id that Awake stored in the mailbox, so a log line shows
// which thread the service called on.
const char* OnMain(const AdMailbox& mailbox) {
    return std::this_thread::get_id() == mailbox.MainThread() ? "True" : "False";
}
}  // namespace

void AdMailbox::Post(std::function<void()> action) {
    std::lock_guard lock(mutex);
    queue.push_back(std::move(action));
}

// Empties the queue in one exchange and releases the lock before anything runs. An action may
// therefore post again without locking the mutex twice; what it posts waits for a later take.
std::vector<std::function<void()>> AdMailbox::Take() {
    std::lock_guard lock(mutex);
    return std::exchange(queue, {});
}

// Takes from the front so that order is kept: with five queued and a count of three, the first
// three are returned and the last two stay, still in order. A count above the queue's size is cut
// down to it, which keeps the iterator arithmetic in range.
std::vector<std::function<void()>> AdMailbox::Take(size_t count) {
    std::lock_guard lock(mutex);
    count = std::min(count, queue.size());
    std::vector<std::function<void()>> taken(std::make_move_iterator(queue.begin()),
                                             std::make_move_iterator(queue.begin() + static_cast<std::ptrdiff_t>(count)));
    // The moved-from functions still occupy their slots until erased; left there, they would be
    // counted by Size and taken again.
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(count));
    return taken;
}

size_t AdMailbox::Size() const {
    std::lock_guard lock(mutex);
    return queue.size();
}

RewardVideoAdLoadListener::RewardVideoAdLoadListener(std::shared_ptr<AdMailbox> box, std::function<void()> end,
                                                     std::function<void(bool)> report, std::string type)
    : mailbox(std::move(box)), LoadEnd(std::move(end)), outcome(std::move(report)), adType(std::move(type)) {}

void RewardVideoAdLoadListener::OnError(int code, const std::string& message) {
    Engine::Log::Warning("加载激励视频错误! 错误 code: " + std::to_string(code) +
                       " message: " + (message.empty() ? std::string("NULL") : message));
    // Captures a copy of the callback, not this, so the queued action stays valid even if the
    // listener is destroyed before the main thread runs it.
    mailbox->Post([report = outcome] { report(false); });
}

void RewardVideoAdLoadListener::OnRewardVideoCached() {
    Engine::Log::Info(adType + "素材 Cached 完毕! ad != null: True Thread On MainThread: " + OnMain(*mailbox));
}

void RewardVideoAdLoadListener::OnRewardVideoAdLoad() {
    Engine::Log::Info(adType + "素材 Load 完毕! ad != null: True Thread On MainThread: " + OnMain(*mailbox));
    mailbox->Post(LoadEnd);
}

RewardVideoInteractionListener::RewardVideoInteractionListener(std::shared_ptr<AdMailbox> box,
                                                               std::function<void(bool)> report,
                                                               std::function<void()> onClosed, std::string type)
    : mailbox(std::move(box)), outcome(std::move(report)), closed(std::move(onClosed)), adType(std::move(type)) {}

void RewardVideoInteractionListener::OnAdClose() { mailbox->Post(closed); }

void RewardVideoInteractionListener::OnRewardVerify(bool verified, int amount, const std::string& rewardName,
                                                    int code, const std::string& message) {
    // Both the callback and the verdict are captured by value, as the action runs after this call
    // has returned.
    mailbox->Post([report = outcome, verified] { report(verified); });
    Engine::Log::Info("[Engine::AD] " + adType + " OnRewardVerify rewardVerify: " + (verified ? "True" : "False") +
                      " rewardAmount: " + std::to_string(amount) + " rewardName: " + rewardName +
                      " code: " + std::to_string(code) + " msg: " + message);
}

void RewardVideoInteractionListener::OnAdVideoBarClick() { Engine::Log::Info("激励视频 点击"); }

// The main thread's id is stored before the service exists, so a listener can compare against it
// from the first callback on. Init comes last because it uses the service made here.
void RewardedAdClient::Awake() {
    mainThreadId = std::this_thread::get_id();
    mailbox->SetMainThread(mainThreadId);
    Engine::Ads::SimulatedAdOptions options;
    const std::string modeText = Engine::Settings::GetString("AdMode", "video");
    if (auto mode = Engine::Ads::ParseSimulatedAdMode(modeText)) options.mode = *mode;
    else Engine::Log::Warning("RewardedAdClient: unknown AdMode \"" + modeText + "\"; the video mode is used");
    // Each of these passes the option's present value as the fallback, so an absent setting leaves
    // the simulated service's own default in force.
    options.countdownSeconds = Engine::Settings::GetFloat("AdCountdownSeconds", options.countdownSeconds);
    options.slowSeconds = Engine::Settings::GetFloat("AdSlowSeconds", options.slowSeconds);
    options.failureCode = Engine::Settings::GetInt("AdFailureCode", options.failureCode);
    options.failureMessage = Engine::Settings::GetString("AdFailureMessage", options.failureMessage);
    service = Engine::Ads::MakeSimulatedRewardVideoService(options);
    Init();
}

// Runs from Awake and again from a load that finds the service not ready, so the settings are read
// afresh each time. It needs the service to exist already.
void RewardedAdClient::Init() {
    // Shipped defaults are dummies: the real account values are set in the settings of a store build.
    Engine::Ads::MediaConfig media;
    media.mediaId = Engine::Settings::GetString("AdMediaId", "0000000");
    media.mediaName = "Mirelo";
    media.mediaKey = Engine::Settings::GetString("AdMediaKey", std::string(64, '0'));
    media.mediaVersion = "1";
    media.channel = Engine::Settings::GetString("AdChannel", "desktop");
    media.clientId = Engine::Settings::GetString("AdClientId", std::string(18, '0'));
    service->Init(media, Engine::Ads::PrivacyConfig{});
}

// Answers from the latch, not from the service, so a service that becomes ready in mid-frame is
// noticed only at the next Update.
bool RewardedAdClient::IsInitialized() const { return initSeen; }

namespace {
// A replay waits (briefly) for the service's thread to catch up with what the record says had happened.
template <class Pred>
void AwaitService(Pred ready) {
    // Gives up after 2000 sleeps of at least one millisecond each, roughly two seconds or more,
    // without telling the caller whether the condition was met.
    for (int ms = 0; ms < 2000 && !ready(); ++ms) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
}  // namespace

// Live, the first ready answer is recorded; Update stops asking once it has latched true, so that
// is recorded once. In a replay the recorded frame decides, and the real service is merely given
// time to catch up before true is returned.
bool RewardedAdClient::ServiceReady() {
    if (!service) return false;
    if (Replay::OutsideAnswers::Replaying()) {
        if (!Replay::OutsideAnswers::ReplayedIn("adReady", Engine::World::Current().GetClock().FrameCount())) return false;
        AwaitService([this] { return service->IsInitialized(); });
        return true;
    }
    if (!service->IsInitialized()) return false;
    Replay::OutsideAnswers::Took("adReady", true);
    return true;
}

std::vector<std::function<void()>> RewardedAdClient::TakeActions() {
    if (Replay::OutsideAnswers::Replaying()) {
        auto due = Replay::OutsideAnswers::ReplayedIn("adActions", Engine::World::Current().GetClock().FrameCount());
        // No record for this frame, or one that is not an unsigned number, means that no actions
        // run.
        if (!due || !due->value.is_number_unsigned()) return {};
        const size_t count = due->value.get<size_t>();
        // If the record says three actions ran in this frame, the replay waits for three to be
        // queued and takes just those; a fourth that arrived early stays for its own frame. If the
        // wait runs out, Take returns the fewer that are there.
        AwaitService([this, count] { return mailbox->Size() >= count; });
        return mailbox->Take(count);
    }
    std::vector<std::function<void()>> actions = mailbox->Take();
    // Frames without actions are not recorded, which matches the replay reading a missing entry as
    // nothing to run.
    if (!actions.empty()) Replay::OutsideAnswers::Took("adActions", actions.size());
    return actions;
}

void RewardedAdClient::RequestPermission() {
    if (IsInitialized()) service->RequestPermissionIfNecessary();
}

void RewardedAdClient::Update() {
    // Latching comes before the drain because PlayRewardVideoAd, which a drained action may call,
    // returns at once while the client does not count as initialised.
    if (!initSeen) initSeen = ServiceReady();
    if (!initLogged && IsInitialized()) {
        initLogged = true;
        Engine::Log::Info("[Engine::AD] Init Complete");
        RequestPermission();
    }
    // The loop walks a list already detached from the mailbox, so actions posted meanwhile cannot
    // disturb it.
    for (auto& action : TakeActions())
        if (action) action();
}

void RewardedAdClient::OnDestroy() {
    if (ad) ad->Dispose();
    ad.reset();
}

// An empty std::function throws when called, so an outcome with no handler set is dropped here.
void RewardedAdClient::Report(uint64_t serial, bool success) {
    if (OnRewardEnd) OnRewardEnd(serial, success);
}

// The serial is captured by the callbacks below and comes back with the outcome, which lets the
// receiver tell which request it belongs to.
Engine::Task<> RewardedAdClient::LoadRewardVideoAd(uint64_t serial) {
    if (!IsInitialized()) {
        Init();
        // A service that never comes up must not leave the asking screen waiting for ever.
        float waited = 0;
        // Yielding lets Update run and set the latch, which this loop depends on. At 0.02 s per
        // frame the limit of 5 s is reached after about 250 frames.
        while (!IsInitialized() && waited < InitTimeoutSeconds) {
            co_await Engine::Tasks::Yield{};
            waited += Engine::Time::UnscaledDeltaTime();
        }
        if (!IsInitialized()) {
            Engine::Log::Warning("[Engine::AD] the ad service did not initialise; no video");
            Report(serial, false);
            co_return;
        }
    }
    // The client holds one ad at a time, so the previous one is disposed of before its replacement
    // is created.
    if (ad) ad->Dispose();
    ad.reset();
    Engine::Ads::RewardVideoRequest request;
    request.spaceId = Engine::Settings::GetString("AdRewardId", "0000000");
    request.rewardName = "额外资源获取";
    request.userId = "123";
    ad = service->CreateAd(request);
    const std::string adType = ad->AdType();
    auto loaded = [this, serial] { PlayRewardVideoAd(serial); };
    auto outcome = [this, serial](bool success) { Report(serial, success); };
    ad->Load(std::make_shared<RewardVideoAdLoadListener>(mailbox, loaded, outcome, adType));
}

void RewardedAdClient::PlayRewardVideoAd(uint64_t serial) {
    if (!IsInitialized()) return;
    if (!ad) {
        Engine::Log::Error("[Engine::AD] 未加载好视频,无法播放!");
        return;
    }
    auto outcome = [this, serial](bool success) { Report(serial, success); };
    // Closed without a verification: an outcome all the same (false), so the asking screen is free again.
    auto closed = [this, serial] { Report(serial, false); };
    ad->Show(std::make_shared<RewardVideoInteractionListener>(mailbox, outcome, closed, ad->AdType()));
}

}  // namespace Korvane::Services
