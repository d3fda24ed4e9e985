#include "engine/render/SvgHeader.h"

#include <charconv>

namespace Engine {

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Reads one number at the front of `s` and drops it; false when there is none.
bool TakeNumber(std::string_view& s, float& out) {
    const char* first = s.data();
    if (!s.empty() && s.front() == '+') ++first;  // from_chars refuses a leading '+'
    const auto [end, error] = std::from_chars(first, s.data() + s.size(), out);
    if (error != std::errc()) return false;
    s.remove_prefix(size_t(end - s.data()));
    return true;
}

// Numbers separated by white space and/or one comma ("0 0 120 80", "0,0, 120,80").
template <size_t N>
bool ReadNumberList(std::string_view s, float (&out)[N]) {
    s = Trim(s);
    for (size_t i = 0; i < N; ++i) {
        if (i > 0) {
            const size_t before = s.size();
            s = Trim(s);
            if (!s.empty() && s.front() == ',') s = Trim(s.substr(1));
            if (s.size() == before) return false;  // two numbers need something between them
        }
        if (!TakeNumber(s, out[i])) return false;
    }
    return true;
}

struct RootAttributes {
    std::string_view width, height, viewBox, pivot;
    bool hasWidth = false, hasHeight = false, hasViewBox = false, hasPivot = false;
};

// Walks name="value" pairs of the root tag (single or double quotes; a bare value runs to white space).
RootAttributes ReadAttributes(std::string_view tag) {
    RootAttributes a;
    size_t i = 0;
    while (i < tag.size()) {
        while (i < tag.size() && (IsSpace(tag[i]) || tag[i] == '/')) ++i;
        const size_t nameStart = i;
        while (i < tag.size() && !IsSpace(tag[i]) && tag[i] != '=' && tag[i] != '/') ++i;
        const std::string_view name = tag.substr(nameStart, i - nameStart);
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        std::string_view value;
        bool hasValue = false;
        if (i < tag.size() && tag[i] == '=') {
            ++i;
            while (i < tag.size() && IsSpace(tag[i])) ++i;
            if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
                const char quote = tag[i++];
                const size_t close = tag.find(quote, i);
                const size_t end = close == std::string_view::npos ? tag.size() : close;
                value = tag.substr(i, end - i);
                i = end + 1;
            } else {
                const size_t start = i;
                while (i < tag.size() && !IsSpace(tag[i])) ++i;
                value = tag.substr(start, i - start);
            }
            hasValue = true;
        }
        if (name.empty() && !hasValue) {
            ++i;  // a stray character: step over it
            continue;
        }
        if (!hasValue) continue;
        // The first occurrence wins, as an XML reader would refuse the duplicate anyway.
        if (name == "width" && !a.hasWidth) a.width = value, a.hasWidth = true;
        else if (name == "height" && !a.hasHeight) a.height = value, a.hasHeight = true;
        else if (name == "viewBox" && !a.hasViewBox) a.viewBox = value, a.hasViewBox = true;
        else if (name == "data-pivot" && !a.hasPivot) a.pivot = value, a.hasPivot = true;
    }
    return a;
}
}  // namespace

float SvgHeader::LengthInPixels(std::string_view value) {
    std::string_view s = Trim(value);
    float number = 0;
    if (!TakeNumber(s, number)) return 0;
    const std::string_view unit = Trim(s);
    // CSS absolute units at 96 pixels to the inch; relative ones (%, em, ex) have no size of their own here.
    float scale = 0;
    if (unit.empty() || unit == "px") scale = 1;
    else if (unit == "in") scale = 96;
    else if (unit == "pt") scale = 96.0f / 72.0f;
    else if (unit == "pc") scale = 16;
    else if (unit == "mm") scale = 96.0f / 25.4f;
    else if (unit == "cm") scale = 96.0f / 2.54f;
    const float pixels = number * scale;
    return pixels > 0 ? pixels : 0;
}

std::optional<SvgHeader> SvgHeader::Parse(std::string_view bytes) {
    size_t start = bytes.find("<svg");
    // "<svgfoo" is another element; the root is "<svg" followed by white space, '/' or '>'.
    while (start != std::string_view::npos && start + 4 < bytes.size() && !IsSpace(bytes[start + 4]) &&
           bytes[start + 4] != '>' && bytes[start + 4] != '/')
        start = bytes.find("<svg", start + 4);
    if (start == std::string_view::npos) return std::nullopt;
    const size_t end = bytes.find('>', start);
    const std::string_view tag = bytes.substr(start + 4, end == std::string_view::npos ? std::string_view::npos : end - start - 4);
    const RootAttributes a = ReadAttributes(tag);

    SvgHeader header;
    float w = a.hasWidth ? LengthInPixels(a.width) : 0;
    float h = a.hasHeight ? LengthInPixels(a.height) : 0;
    if (w <= 0 || h <= 0) {
        float box[4];
        if (a.hasViewBox && ReadNumberList(a.viewBox, box)) {
            w = box[2];
            h = box[3];
        }
    }
    if (!(w > 0) || !(h > 0)) return std::nullopt;
    header.size = {w, h};
    float pivot[2];
    if (a.hasPivot && ReadNumberList(a.pivot, pivot)) header.pivot = Vector2{pivot[0], pivot[1]};
    return header;
}

}  // namespace Engine
