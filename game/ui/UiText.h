#pragma once
/// UiText: texts the screens write from code, read from the player's language by text id, so labels with
/// numbers in them ("金币 12", "第3关") follow the language like the templates' own labels do.
#include <initializer_list>
#include <string>

namespace Korvane::UiText {

/// The current language's text for id; the id itself when no language has it (a missing id shows, rather
/// than leaving a label blank).
std::string Get(const std::string& id);
/// Get(id) with every "{0}", "{1}", ... replaced by the argument at that position; a marker past the last
/// argument stays as written.
std::string Format(const std::string& id, std::initializer_list<std::string> args);
/// The replacement alone, for a pattern already read.
std::string Fill(const std::string& pattern, std::initializer_list<std::string> args);

}  // namespace Korvane::UiText
