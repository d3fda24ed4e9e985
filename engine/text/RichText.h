#pragma once
/// Rich-text parsing: `<color=#RRGGBB>…</color>` (also #RRGGBBAA, quoted or not), `<link=id>…</link>`
/// (also `<link="id">`); `<b>`, `<i>` and `<size=…>` are accepted and dropped. Anything else that looks like a
/// tag stays in the text as written. Also the UTF-8 helpers the text code shares.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

struct RichChar {
    char32_t character = 0;
    bool hasColor = false;
    Color color;
    int link = -1;  ///< index into RichText::links
};

struct RichTextLink {
    std::string id;
};

struct RichText {
    std::vector<RichChar> chars;
    std::vector<RichTextLink> links;

    /// rich = false takes every character literally.
    static RichText Parse(const std::string& utf8, bool rich);
};

std::u32string DecodeUtf8(const std::string& utf8);
std::string EncodeUtf8(const std::u32string& text);
/// Characters that may start a new line on their own when wrapping (CJK ideographs, kana, full-width forms).
bool IsCjk(char32_t c);

}  // namespace Engine
