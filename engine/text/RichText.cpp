/*
 * Turns UTF-8 text with simple markup into a flat list of characters, each carrying its own colour
 * and link. Parse decodes to code points first, then walks them with one stack for open colours
 * and one for open links; the top of each stack applies to the character being added. Recognised
 * tags change the stacks or are dropped, and everything else passes through as text.
 */
#include "engine/text/RichText.h"

namespace Engine {

// The lead byte gives the length and the top bits, and each following byte adds six more. For C3
// A9, 0xC3 & 0x1F is 3, and 3 << 6 | 0x29 gives 0xE9.
std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) { cp = c; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
        else { out.push_back(0xFFFD); ++i; continue; }
        bool bad = false;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) { bad = true; break; }
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        // Only the lead byte is replaced and decoding resumes right after it, so in E4 41 the
        // letter A survives behind the replacement character.
        if (bad) { out.push_back(0xFFFD); ++i; continue; }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// The reverse of DecodeUtf8: one to four bytes, chosen by the size of the code point, so 0xE9
// becomes C3 A9 again.
std::string EncodeUtf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) out.push_back(char(c));
        else if (c < 0x800) { out.push_back(char(0xC0 | (c >> 6))); out.push_back(char(0x80 | (c & 0x3F))); }
        else if (c < 0x10000) {
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (c >> 18)));
            out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FA1F);
}

namespace {
std::string Unquote(std::string v) {
    // The length test keeps a lone quote from matching itself as both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}
}  // namespace

RichText RichText::Parse(const std::string& utf8, bool rich) {
    RichText out;
    const std::u32string text = DecodeUtf8(utf8);
    std::vector<Color> colors;
    std::vector<int> linkStack;
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (rich && c == U'<') {
            // A '<' with no '>' after it is plain text.
            const size_t close = text.find(U'>', i + 1);
            if (close != std::u32string::npos) {
                const std::string tag = EncodeUtf8(text.substr(i + 1, close - i - 1));
                bool handled = true;
                Color parsed;
                // A colour that does not parse fails this test and matches no later branch, so the
                // tag stays visible as written.
                if (tag.rfind("color=", 0) == 0 && Color::TryParseHex(Unquote(tag.substr(6)).c_str(), parsed)) {
                    colors.push_back(parsed);
                } else if (tag == "/color") {
                    // A closing tag without an open one is swallowed and changes nothing.
                    if (!colors.empty()) colors.pop_back();
                } else if (tag.rfind("link=", 0) == 0) {
                    // Each opening tag adds an entry, even for an id seen before, so two spans
                    // with the same id keep separate indices.
                    out.links.push_back({Unquote(tag.substr(5))});
                    linkStack.push_back(static_cast<int>(out.links.size()) - 1);
                } else if (tag == "/link") {
                    if (!linkStack.empty()) linkStack.pop_back();
                } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag.rfind("size=", 0) == 0 ||
                           tag == "/size") {
                } else {
                    // Only the '<' is then added as text and scanning goes on behind it. In
                    // "<x<b>" the first tag reads as "x<b" and is refused, yet the <b> inside is
                    // still found and dropped.
                    handled = false;
                }
                if (handled) {
                    // The loop's own increment then steps past the '>'.
                    i = close;
                    continue;
                }
            }
        }
        RichChar rc;
        rc.character = c;
        // The innermost open colour wins; closing it brings the outer one back.
        if (!colors.empty()) {
            rc.hasColor = true;
            rc.color = colors.back();
        }
        rc.link = linkStack.empty() ? -1 : linkStack.back();
        out.chars.push_back(rc);
    }
    return out;
}

}  // namespace Engine
