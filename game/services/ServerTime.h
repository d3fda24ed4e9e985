#pragma once
/// The time service's moments: whole seconds in UTC, written "yyyy-MM-dd HH:mm:ss". The parser takes exactly
/// that form (nineteen characters, real calendar dates), nothing looser, as the reply comes from the network.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Korvane::Services {

using ServerTime = std::chrono::sys_seconds;

std::optional<ServerTime> ParseServerTime(std::string_view text);
std::string FormatServerTime(ServerTime time);
/// The device's clock now, in UTC, to the second.
ServerTime DeviceUtcNow();
/// The moment's date as one number, yyyymmdd (20261225): a whole date, so a later month never matches.
int DateNumber(ServerTime time);

}  // namespace Korvane::Services
