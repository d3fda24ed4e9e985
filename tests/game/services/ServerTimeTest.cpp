// The time service's one moment form, read strictly, and its reply record.
#include <gtest/gtest.h>

#include "game/services/ServerTime.h"
#include "game/services/TimeResponse.h"

namespace {

using namespace Korvane::Services;
using namespace std::chrono;

// Checks the strict reading and writing of the service's time text, the date number made from a
// moment, and the reply that carries the text. ParseServerTime gives no value for anything outside
// the form, and FormatServerTime turns a moment back into the same text. TimeResponse::FromJson
// builds on that form and hands back the text together with its moment, or a reason in the error
// string.
TEST(ServerTime, ReadsOnlyTheOneFormAndWritesItBack) {
    const ServerTime may1 = sys_days(2024y / May / 1) + 8h + 30min;
    EXPECT_EQ(ParseServerTime("2024-05-01 08:30:00"), may1);
    EXPECT_EQ(FormatServerTime(may1), "2024-05-01 08:30:00");
    EXPECT_EQ(ParseServerTime("2024-02-29 23:59:59"), sys_days(2024y / February / 29) + 23h + 59min + 59s);
    // Year 1 is the earliest accepted here, as year 0 is refused below, and it must be written
    // with its leading zeros.
    EXPECT_EQ(FormatServerTime(*ParseServerTime("0001-01-01 00:00:00")), "0001-01-01 00:00:00");

    // Some entries break the shape, others name a date or time that does not exist, such as 29
    // February 2023 or second 60. The one with a plus sign has the right length, but a lenient
    // number reader would take the sign.
    for (const char* bad : {"", "2024-05-01", "2024-5-01 08:30:00", "2024-05-01 8:30:00", "2024-05-01T08:30:00",
                            "2024-05-01 08:30:00Z", " 2024-05-01 08:30:00", "2024-05-01 08:30:0a",
                            "2023-02-29 10:00:00", "2024-04-31 10:00:00", "2024-13-01 10:00:00",
                            "2024-00-10 10:00:00", "2024-05-01 24:00:00", "2024-05-01 23:60:00",
                            "2024-05-01 23:59:60", "0000-01-01 00:00:00", "+024-05-01 08:30:00"})
        EXPECT_FALSE(ParseServerTime(bad).has_value()) << '"' << bad << '"';
}

TEST(ServerTime, DateNumberIsTheWholeDate) {
    // 2026 * 10000 + 12 * 100 + 25 = 20261225; the last second of the day still belongs to it.
    EXPECT_EQ(DateNumber(*ParseServerTime("2026-12-25 23:59:59")), 20261225);
    // The same day of the month a month later is another date.
    EXPECT_NE(DateNumber(*ParseServerTime("2026-11-25 10:00:00")), DateNumber(*ParseServerTime("2026-12-25 10:00:00")));
}

TEST(TimeResponse, TakesAnObjectWithATimeInTheOneForm) {
    std::string error;
    const auto ok = TimeResponse::FromJson(Engine::Json::parse(R"({"time":"2024-05-01 08:30:00"})"), error);
    ASSERT_TRUE(ok.has_value()) << error;
    EXPECT_EQ(ok->time, "2024-05-01 08:30:00");
    EXPECT_EQ(ok->moment, *ParseServerTime("2024-05-01 08:30:00"));

    struct Case {
        const char* body;
        const char* reason;
    };
    // The reasons follow the depth of the fault: not an object, no text under the exact name
    // "time", then a text of the wrong form. An empty text is still a text, so it fails on its
    // form.
    for (const Case& c : {Case{R"([])", "not a JSON object"}, Case{R"("2024-05-01 08:30:00")", "not a JSON object"},
                          Case{R"({})", "no text \"time\""}, Case{R"({"time":20240501})", "no text \"time\""},
                          Case{R"({"Time":"2024-05-01 08:30:00"})", "no text \"time\""},
                          Case{R"({"time":""})", "not yyyy-MM-dd HH:mm:ss"},
                          Case{R"({"time":"2024-05-01 08:30:00\nx"})", "not yyyy-MM-dd HH:mm:ss"},
                          Case{R"({"time":"May 1 2024"})", "not yyyy-MM-dd HH:mm:ss"}}) {
        // Cleared so that a reason left by the row before cannot satisfy this one.
        error.clear();
        EXPECT_FALSE(TimeResponse::FromJson(Engine::Json::parse(c.body), error).has_value()) << c.body;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.body << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "the network's text stays out of the message";
    }
}

}  // namespace
