#include "game/services/TimeResponse.h"

namespace Korvane::Services {

std::optional<TimeResponse> TimeResponse::FromJson(const Engine::Json& json, std::string& error) {
    if (!json.is_object()) {
        error = "the reply is not a JSON object";
        return std::nullopt;
    }
    const auto it = json.find("time");
    if (it == json.end() || !it->is_string()) {
        error = "the reply has no text \"time\"";
        return std::nullopt;
    }
    TimeResponse out;
    out.time = it->get<std::string>();
    const auto moment = ParseServerTime(out.time);
    if (!moment) {
        // The text itself stays out of the log: it came from the network and may hold anything.
        error = "the reply's time is not yyyy-MM-dd HH:mm:ss";
        return std::nullopt;
    }
    out.moment = *moment;
    return out;
}

}  // namespace Korvane::Services
