// The time service's reply: any bytes as the body of a 200 answer to "get_time", read as the game reads it
// (the client's JSON step, then HttpManager's time record). A time is taken only in its one form
// ("yyyy-MM-dd HH:mm:ss", a real date, read back to the same text); anything else is refused with one of the
// fixed reasons, which never carry the reply's own bytes into the log.
#include <set>
#include <string>
#include <string_view>

#include "engine/net/HttpClient.h"
#include "fuzz/FuzzSupport.h"
#include "game/services/HttpManager.h"
#include "game/services/ServerTime.h"
#include "game/services/TimeResponse.h"

namespace {

using namespace Korvane::Services;

constexpr const char* kUrl = "http://127.0.0.1:9/get_time";

void CheckTaken(const TimeResponse& reply, const Engine::HttpJsonResponse& raw, const std::string& error) {
    if (!error.empty()) Fuzz::Fail("a taken time came with an error: " + error);
    if (FormatServerTime(reply.moment) != reply.time) Fuzz::Fail("a time not in its one form was taken");
    if (!raw.json || !raw.json->is_object() || !raw.json->contains("time") || (*raw.json)["time"] != reply.time)
        Fuzz::Fail("the time taken is not the reply's \"time\"");
    const int date = DateNumber(reply.moment);
    if (date < 10101 || date > 99991231) Fuzz::Fail("a taken time's date is out of the calendar");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Init();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    Engine::HttpResponse answer;
    answer.status = 200;
    answer.body = std::string(bytes);
    const Engine::HttpJsonResponse raw = Engine::HttpClient::ParseJsonReply(std::move(answer), kUrl);
    std::string error;
    const std::optional<TimeResponse> reply = HttpManager::ReadReply<TimeResponse>(raw, error);
    if (reply) {
        CheckTaken(*reply, raw, error);
    } else {
        static const std::set<std::string> reasons = {
            std::string("GET ") + kUrl + ": the reply is not JSON", "the reply is not a JSON object",
            "the reply has no text \"time\"", "the reply's time is not yyyy-MM-dd HH:mm:ss"};
        if (!reasons.count(error)) Fuzz::Fail("a refusal gave no fixed reason: " + error.substr(0, 200));
    }

    // The same bytes as the time text itself: the parser takes exactly the form it writes.
    if (const std::optional<ServerTime> moment = ParseServerTime(bytes))
        if (FormatServerTime(*moment) != bytes) Fuzz::Fail("a time text not in its one form parsed");
    return 0;
}
