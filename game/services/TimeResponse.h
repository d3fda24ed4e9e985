#pragma once
/// The time service's reply: a JSON object whose "time" is the server's now as "yyyy-MM-dd HH:mm:ss" (UTC).
#include <optional>
#include <string>

#include "engine/core/Json.h"
#include "game/services/ServerTime.h"

namespace Korvane::Services {

struct TimeResponse {
    std::string time;
    ServerTime moment{};

    /// The reply as sent; nullopt with the reason in error for anything else (not an object, no text "time",
    /// a time not in the one form).
    static std::optional<TimeResponse> FromJson(const Engine::Json& json, std::string& error);
};

}  // namespace Korvane::Services
