// Time away and the daily chest counter against the real time server on loopback, and against the cases where
// it cannot be trusted: unreachable, erroring, malformed, ahead of the device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Settings.h"
#include "game/data/DataCache.h"
#include "game/services/HttpManager.h"
#include "game/services/OfflineCheck.h"
#include "game/services/OnlineTimeKeeper.h"
#include "tests/game/services/ServiceTesting.h"
#include "tests/game/services/TimeServerProcess.h"

namespace {

using namespace Korvane;
using namespace Korvane::Services;
using namespace std::chrono;

// Checks the hours away, the stored last moment and the daily chest counter, with the time coming
// from a real server process or from the device itself. A test picks the clock through the ApiUrl
// setting, puts a stored moment in place with SetLast, then runs the service's task to its end
// through Hours or Chest. Both step the fixture's world while the request is under way, so a
// server has to stay alive until they return. Moments are compared with some tolerance, as real
// time passes during a test.
class OfflineCheckTest : public ::testing::Test {
protected:
    // A device eight hours east of UTC: the server's zone-less text means UTC, and so must the comparison.
    OfflineCheckTest() {
        const char* zone = std::getenv("TZ");
        // Copied into a string because the setenv below may invalidate the pointer. An empty
        // optional means the variable was not set, which the destructor restores by unsetting it.
        if (zone) savedZone = zone;
        setenv("TZ", "Asia/Shanghai", 1);
        // Makes the C library read the changed TZ.
        tzset();
        DataCache::Instance()->LoadData();
    }
    ~OfflineCheckTest() override {
        if (savedZone) setenv("TZ", savedZone->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    std::optional<std::string> savedZone;

    void UseServer(const std::string& url) { Engine::Settings::SetString("ApiUrl", url); }
    // No text stands for a player without a stored moment. The value is saved to the file as well,
    // so memory and file agree before the check.
    void SetLast(std::optional<std::string> text) {
        DataCache::Instance()->PlayerInfo.LastOnlineTime = std::move(text);
        DataCache::Instance()->SaveInfoToLocal();
    }
    std::optional<std::string> Last() { return DataCache::Instance()->PlayerInfo.LastOnlineTime; }
    float Hours() {
        auto task = OfflineCheck::GetOfflineHours();
        return Testing::Finish(world, task);
    }
    std::optional<OfflineCheck::DailyAward> Chest() {
        auto task = OfflineCheck::TryGetDailyAward();
        return Testing::Finish(world, task);
    }
    // A negative span gives a moment ahead of the device: Ago(-1h) is one hour from now.
    static std::string Ago(seconds s) { return FormatServerTime(DeviceUtcNow() - s); }
    /// The stored moment is now (within the few seconds a test takes).
    /// The stored moment is the server's now, ahead of the device's by ahead (within the seconds a test takes).
    static bool IsNow(const std::optional<std::string>& text, seconds ahead = 0s) {
        // A missing text and one that does not parse both count as not now.
        const auto t = text ? ParseServerTime(*text) : std::nullopt;
        return t && abs((*t - DeviceUtcNow() - ahead).count()) <= 5;
    }

    Testing::HeadlessWorld world;
};

TEST_F(OfflineCheckTest, HoursAwayOnTheServersClock) {
    struct Case {
        const char* name;
        std::vector<std::string> server;  // the time server's options
        std::optional<std::string> last;
        float hours;
        bool storesNow;  // else the stored moment is left as it was
    };
    // Has the right shape, but its month, day and hour are out of range.
    const std::string bad = "2024-13-45 99:00:00";
    // The 30 second row lies beyond the allowed lead of the server and counts nothing; the 5
    // second row is accepted. In the row with offset -7200 the server runs two hours behind and
    // the stored moment is an hour ahead of the device, so the count is 0 and the server's now
    // replaces it. Failed replies count 0 too, but leave the stored moment alone.
    const std::vector<Case> cases = {
        {"three and a half hours", {}, Ago(3h + 30min), 3.5f, false},
        {"two days cap at 24", {}, Ago(48h), 24.0f, false},
        {"a device clock 30 s behind the server", {"--offset", "30"}, Ago(3h), 0.0f, false},
        {"a server 5 s ahead is within the slack", {"--offset", "5"}, Ago(2h), 2.0f, false},
        {"a new player", {}, std::nullopt, 0.0f, true},
        {"a stored moment that does not parse", {}, bad, 0.0f, true},
        {"a stored moment later than the server's now", {"--offset", "-7200"}, Ago(-1h), 0.0f, true},
        {"an error status", {"--status", "500"}, Ago(5h), 0.0f, false},
        {"a malformed reply", {"--malformed"}, Ago(5h), 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::TimeServerProcess server(c.server);
        ASSERT_TRUE(server.Running());
        UseServer(server.ApiUrl());
        SetLast(c.last);
        // 0.01 hours is 36 seconds, enough for the 5 second offset and for the time spent starting
        // the servers of earlier rows.
        EXPECT_NEAR(Hours(), c.hours, 0.01f);
        // Reads the offset back out of the options so that IsNow expects the server's clock. The
        // size is tested before the first option is read, as some rows have none.
        const seconds ahead(c.server.size() == 2 && c.server[0] == "--offset" ? std::stoll(c.server[1]) : 0);
        if (c.storesNow) EXPECT_TRUE(IsNow(Last(), ahead)) << "the server's now: " << Last().value_or("(none)");
        else EXPECT_EQ(Last(), c.last);
    }
}

TEST_F(OfflineCheckTest, AnUnreachableServiceCountsNothingStoresNothingAndRefusesTheChest) {
    UseServer(Testing::TimeServerProcess::ClosedApiUrl());
    const std::string last = Ago(30h);
    SetLast(last);
    // An old date with a count of 2: a wrongly granted refill would change both values.
    Engine::Settings::SetInt("Day", 20200101);
    Engine::Settings::SetInt("TodayCount", 2);
    // Cleared so that the error line found below comes from this request.
    world.Log().Clear();

    EXPECT_EQ(Hours(), 0.0f);
    EXPECT_EQ(Last(), last) << "a failed request is no moment to store";
    // The text stops before the port, which differs from run to run.
    EXPECT_TRUE(world.Log().ContainsSubstring("Get get_time error: GET http://127.0.0.1:"));
    EXPECT_FALSE(OfflineCheck::SaveCurTime()) << "no server time known, nothing to renew with";
    EXPECT_EQ(Last(), last);

    EXPECT_FALSE(Chest().has_value()) << "no server date: no chest";
    EXPECT_EQ(Engine::Settings::GetInt("Day"), 20200101) << "and no refill";
    EXPECT_EQ(Engine::Settings::GetInt("TodayCount"), 2);
}

TEST_F(OfflineCheckTest, WithNoApiUrlTheClockIsTheDevicesInUtc) {
    Engine::Settings::DeleteKey("ApiUrl");
    SetLast(Ago(90min));
    EXPECT_NEAR(Hours(), 1.5f, 0.01f);
    EXPECT_TRUE(world.Log().ContainsSubstring("no ApiUrl set; the clock is this device's, in UTC"));
    // The stored moment was 90 minutes old, so finding it at now shows that the reset wrote it.
    ASSERT_TRUE(OfflineCheck::ResetOfflineHours());
    EXPECT_TRUE(IsNow(Last()));
}

TEST_F(OfflineCheckTest, TheChestCounterKeepsTheWholeDateAndTheStoredCount) {
    Testing::TimeServerProcess server;
    ASSERT_TRUE(server.Running());
    UseServer(server.ApiUrl());
    const int today = DateNumber(DeviceUtcNow());
    // The same day one month earlier, worked out on the number itself. 20260315 gives 15 +
    // 20260300 - 100 = 20260215, and in January the year steps back: 20260115 gives 15 + 20250000
    // + 1200 = 20251215. The result need not be a real date, as it only has to differ from today.
    const int sameDayLastMonth = today % 100 + (today / 100 % 100 == 1 ? (today / 10000 - 1) * 10000 + 1200
                                                                       : today / 100 * 100 - 100);
    struct Step {
        const char* name;
        std::optional<int> day;    // stored "Day" before the step; nullopt: missing
        std::optional<int> count;  // stored "TodayCount" before; nullopt: missing
        int takes;                 // AlreadyGetDailyAward calls after the check
        // The answer as it was before the takes below, which is why it can differ from
        // storedAfter.
        int left;                  // the check's answer
        int storedAfter;
    };
    // The order of the rows matters for the stale count: the row before it ended at 4, so an
    // answer of 2 must come from the settings. A count of -3 is answered as 0 but stays stored as
    // -3, since the check does not rewrite it on the same date.
    for (const Step& s : std::vector<Step>{
             {"first check ever", std::nullopt, std::nullopt, 0, 5, 5},
             {"one chest taken", today, 5, 1, 5, 4},
             {"the next opening", today, 4, 0, 4, 4},
             {"a stale in-memory count is not what counts", today, 2, 1, 2, 1},
             {"the last one", today, 1, 1, 1, 0},
             {"none left, and taking floors at 0", today, 0, 2, 0, 0},
             {"a stored count below 0 reads as 0", today, -3, 0, 0, -3},
             {"a new date refills", today - 1, 0, 0, 5, 5},
             {"the same day of the month a month later refills", sameDayLastMonth, 0, 0, 5, 5},
             {"an old day-of-month value refills", today % 100, 0, 0, 5, 5},
         }) {
        SCOPED_TRACE(s.name);
        if (s.day) Engine::Settings::SetInt("Day", *s.day);
        else Engine::Settings::DeleteKey("Day");
        // A missing key is a different case from a stored 0: the first check ever has neither
        // value and must start at 5.
        if (s.count) Engine::Settings::SetInt("TodayCount", *s.count);
        else Engine::Settings::DeleteKey("TodayCount");
        const auto award = Chest();
        ASSERT_TRUE(award.has_value());
        EXPECT_EQ(award->left, s.left);
        EXPECT_EQ(award->total, 5);
        for (int i = 0; i < s.takes; ++i) OfflineCheck::AlreadyGetDailyAward();
        EXPECT_EQ(Engine::Settings::GetInt("Day"), today);
        EXPECT_EQ(Engine::Settings::GetInt("TodayCount"), s.storedAfter);
    }
}

TEST_F(OfflineCheckTest, LeavingTheGameRenewsTheMomentUnlessARewardWaits) {
    Testing::TimeServerProcess server;
    ASSERT_TRUE(server.Running());
    UseServer(server.ApiUrl());
    SetLast(Ago(3h));
    ASSERT_NEAR(Hours(), 3.0f, 0.01f);  // the server answered: its clock is known from now on
    OnlineTimeKeeper* keeper = OnlineTimeKeeper::Instance();

    struct Leave {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; the world is
        // passed in.
        void (*act)(Engine::World&);
        bool held;
        bool renews;
    };
    // The resumed row sends the same notification as the paused one with the opposite value, so
    // renewing has to depend on that value. The last row differs from the first only in the hold.
    for (const Leave& l : {Leave{"paused", [](Engine::World& w) { w.NotifyPause(true); }, false, true},
                           Leave{"focus lost", [](Engine::World& w) { w.NotifyFocus(false); }, false, true},
                           Leave{"resumed", [](Engine::World& w) { w.NotifyPause(false); }, false, false},
                           Leave{"paused while a reward waits", [](Engine::World& w) { w.NotifyPause(true); }, true,
                                 false}}) {
        SCOPED_TRACE(l.name);
        // Put back to three hours ago for each row, so a renewal by an earlier row cannot make a
        // later one pass.
        const std::string old = Ago(3h);
        SetLast(old);
        keeper->Hold(l.held);
        l.act(world.World());
        world.Step();
        if (l.renews) EXPECT_TRUE(IsNow(Last())) << Last().value_or("(none)");
        else EXPECT_EQ(Last(), old);
    }

    // Quitting renews it too, and the progress file keeps it for the next start.
    keeper->Hold(false);
    SetLast(Ago(3h));
    // The file held a moment three hours old before this. The fresh one found after loading was
    // therefore written while the old world was shutting down.
    world.Restart();
    DataCache::Instance()->LoadData();
    EXPECT_TRUE(IsNow(Last())) << Last().value_or("(none)");
    EXPECT_LT(Hours(), 0.01f);
}

}  // namespace
