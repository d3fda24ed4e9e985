#pragma once
/// Parsing of the content's JSON files. nlohmann's parser records every character twice (for its error
/// messages) and reads through a per-character adapter; the content files are plain, so a direct pass over
/// the buffer builds the tree for them, and anything it does not handle goes to nlohmann, whose tree or
/// error is then the answer.
#include <string_view>

#include "engine/core/Json.h"

namespace Engine {

/// The tree Json::parse(text) gives, value types included (an unsigned, a signed and a float number stay
/// apart); for a text Json::parse refuses, its own exception (a parse_error, or out_of_range for a number
/// too large), message and all.
Json ParseJson(std::string_view text);

/// The direct pass alone: true with the tree in `out` for a text it handles, false (out unspecified) for
/// one it leaves to nlohmann: anything malformed, a number it cannot hold exactly as nlohmann would, a
/// lone surrogate escape, a leading byte-order mark, nesting deeper than 256.
bool TryParseJsonDirect(std::string_view text, Json& out);

}  // namespace Engine
