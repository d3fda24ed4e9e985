/*
 * Turns the JSON form of a clip into time-sorted curves and events, and works out a curve's value
 * at a given time. Parse reads a curve's property first, because that fixes the channel count
 * ReadValue checks its keys against. Faulty parts are logged and skipped, so the caller gets a
 * clip, perhaps an empty one, rather than null. Sampling first finds the key segment, then copies
 * the held key or blends two keys in Interpolate. Both searches rely on the key order that Parse's
 * sort sets up.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/content/JsonRead.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

struct PropertyName {
    std::string_view name;
    ClipProperty property;
    int channels;
    std::string_view axes;  // letters of the one-channel forms
};

// Sprite has 0 channels because its value goes into Keyframe::sprite, so Evaluate writes no floats
// for it.
constexpr PropertyName properties[] = {
    {"position", ClipProperty::Position, 3, "xyz"},
    {"rotation", ClipProperty::Rotation, 1, ""},
    {"scale", ClipProperty::Scale, 3, "xyz"},
    {"anchoredPosition", ClipProperty::AnchoredPosition, 2, "xy"},
    {"color", ClipProperty::Color, 4, "rgba"},
    {"alpha", ClipProperty::Alpha, 1, ""},
    {"sprite", ClipProperty::Sprite, 0, ""},
    {"active", ClipProperty::Active, 1, ""},
};

// Fills in the property and its channel range: "position" gives channels 0 to 2, while
// "position.y" finds 'y' at index 1 of "xyz" and gives firstChannel 1, channelCount 1. On false
// the curve may already be partly changed, so the caller must drop it.
bool ParseProperty(std::string_view text, ClipCurve& curve) {
    const size_t dot = text.find('.');
    const std::string_view base = text.substr(0, dot);
    for (const PropertyName& p : properties) {
        if (p.name != base) continue;
        curve.property = p.property;
        curve.firstChannel = 0;
        curve.channelCount = p.channels;
        if (dot == std::string_view::npos) return true;
        const std::string_view axis = text.substr(dot + 1);
        // The size test refuses "position." and "position.xy"; find alone would accept "xy" if it
        // were given the whole text.
        const size_t index = axis.size() == 1 ? p.axes.find(axis[0]) : std::string_view::npos;
        if (index == std::string_view::npos) return false;
        curve.firstChannel = static_cast<int>(index);
        curve.channelCount = 1;
        return true;
    }
    return false;
}

/// Reads a key's value into the curve's channels; false (with the reason) when it does not fit.
bool ReadValue(const Json& v, int maxChannels, ClipCurve& curve, Keyframe& key, bool firstKey, std::string& why) {
    switch (curve.property) {
        case ClipProperty::Sprite:
            if (!v.is_string()) {
                why = "a sprite key needs a resource path";
                return false;
            }
            key.sprite = v.get<std::string>();
            // Set after Parse has read the "step" fields, so it wins over a "step": false in the
            // file. Holds then keeps such keys out of Interpolate.
            key.step = true;
            return true;
        case ClipProperty::Active:
            if (!v.is_boolean()) {
                why = "an active key needs true or false";
                return false;
            }
            key.value[0] = v.get<bool>() ? 1.0f : 0.0f;
            key.step = true;
            return true;
        default:
            break;
    }
    if (v.is_number()) {
        const auto number = JsonRead::Float(v);
        if (!number) {
            why = "has a value past the range of a float";
            return false;
        }
        // One-channel values sit in value[0] whatever the axis: 3 for "position.y" is stored
        // there, and firstChannel says where it belongs.
        if (curve.channelCount == 1) {
            key.value[0] = *number;
            return true;
        }
        // Fills the channels in use, which are fewer than three if the first key was a shorter
        // array. A number as the first key leaves the count at 3, so a later [1, 2] is refused.
        if (curve.property == ClipProperty::Scale) {  // one number scales every axis alike
            for (int c = 0; c < curve.channelCount; ++c) key.value[c] = *number;
            return true;
        }
        why = "needs an array of " + std::to_string(curve.channelCount) + " numbers";
        return false;
    }
    // A whole colour keeps all four channels and is not narrowed by its first key as the arrays
    // below are. "color.r" has one channel and does not come here.
    if (curve.property == ClipProperty::Color && curve.channelCount == 4) {
        Color color;
        if (!TemplateLoader::ReadColor(v, color)) {
            why = "needs a colour ([r, g, b(, a)] or \"#RRGGBB(AA)\")";
            return false;
        }
        key.value[0] = color.r;
        key.value[1] = color.g;
        key.value[2] = color.b;
        key.value[3] = color.a;
        return true;
    }
    if (!v.is_array() || v.empty() || static_cast<int>(v.size()) > maxChannels) {
        why = "needs an array of up to " + std::to_string(maxChannels) + " numbers";
        return false;
    }
    // A shorter array animates the first axes only ("position": [x, y] leaves z alone); every key must agree.
    const int count = static_cast<int>(v.size());
    // The first key is the first one accepted, not the first in the file. After [1, 2] the count
    // is 2, so [1, 2, 3] passes the limit of 3 above but is refused here.
    if (firstKey) {
        curve.channelCount = count;
    } else if (count != curve.channelCount) {
        why = "has " + std::to_string(count) + " numbers where the first key had " + std::to_string(curve.channelCount);
        return false;
    }
    for (int c = 0; c < count; ++c) {
        const auto number = JsonRead::Float(v[c]);
        if (!number) {
            why = v[c].is_number() ? "has a value past the range of a float" : "has a value that is not a number";
            return false;
        }
        key.value[c] = *number;
    }
    return true;
}

// Gives nothing both for a missing field and for an unknown ease, but logs only the latter.
// Callers supply the fallback: a key takes its curve's ease, a curve takes Linear.
std::optional<Ease> ReadEase(const Json& j, const char* field, const std::string& where) {
    auto it = j.find(field);
    if (it == j.end()) return std::nullopt;
    if (it->is_string())
        if (auto ease = Easing::Parse(it->get<std::string>())) return ease;
    Log::Error(where + ": unknown ease " + JsonRead::Describe(*it));
    return std::nullopt;
}

}  // namespace

// Writes channelCount floats packed from out[0], not from firstChannel; the caller puts them in
// place. Without keys, out is left untouched.
void ClipCurve::Evaluate(float t, float out[4]) const {
    if (keys.empty()) return;
    const int i = KeyIndexAt(t);
    // Holds must be asked first: it is true for the last key, where Interpolate would read past
    // the end.
    if (!Holds(i, t)) return Interpolate(i, t, out);
    for (int c = 0; c < channelCount; ++c) out[c] = keys[static_cast<size_t>(i)].value[c];
}

void ClipCurve::Interpolate(int i, float t, float out[4]) const {
    const Keyframe& a = keys[static_cast<size_t>(i)];
    const Keyframe& b = keys[static_cast<size_t>(i) + 1];
    const float span = b.time - a.time;
    // With keys at 0.2 and 0.6, t = 0.3 gives 0.25; a linear way from 1 to 3 then yields 1.5. Two
    // keys at one time would divide by zero, so they count as the end of the way.
    const float raw = span > 0 ? (t - a.time) / span : 1.0f;
    const float f = Easing::Evaluate(a.ease, raw);
    // Exactly the next key at the end of the way; in between an overshooting ease may pass it.
    for (int c = 0; c < channelCount; ++c) out[c] = raw >= 1 ? b.value[c] : a.value[c] + (b.value[c] - a.value[c]) * f;
}

// Takes the key before the first one later than t. With keys at 0, 0.3, 0.3 and 0.6, t = 0.3 gives
// index 2, the later of the equal pair. Without keys the answer is still 0, so callers must check
// before using it as an index.
int ClipCurve::KeyIndexAt(float t) const {
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
    if (it == keys.begin()) return 0;
    return static_cast<int>(it - keys.begin()) - 1;
}

int ClipCurve::SearchFrom(float t, int& hint) const {
    const int n = static_cast<int>(keys.size());
    // A NaN time compares false both ways and would stop the walk wherever the hint stood.
    if (hint < 0 || hint >= n || t != t) return hint = KeyIndexAt(t);
    // The cost grows with the number of keys passed, so small time steps are cheap, while a jump
    // back to a loop's start walks over the keys in between.
    int i = hint;
    // Back while the key lies after t, then on while the next one does not: the last key at or before t
    // (keys are sorted), or 0 when t is before them all, as the binary search answers.
    while (i > 0 && keys[static_cast<size_t>(i)].time > t) --i;
    while (i + 1 < n && keys[static_cast<size_t>(i) + 1].time <= t) ++i;
    return hint = i;
}

std::shared_ptr<const AnimationClip> AnimationClip::Parse(const Json& json, const std::string& name,
                                                          const std::string& source, const std::string& jsonPath) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->source = source;
    const std::string where = source + ": clip " + name;
    if (!json.is_object()) {
        Log::Error(where + ": is not an object");
        return clip;
    }
    const JsonFields fields(json, source, jsonPath, LogLevel::Error);
    fields.Bool("loop", clip->loop);
    // The latest time among the accepted keys and events, which becomes the length when the file
    // gives no usable one.
    float latest = 0;

    if (auto curves = json.find("curves"); curves != json.end()) {
        if (!curves->is_array()) Log::Error(where + ": \"curves\" is not an array");
        // The array test is repeated here so that a wrong "curves" runs no rounds and the events
        // and length are still read.
        for (size_t ci = 0; curves->is_array() && ci < curves->size(); ++ci) {
            const Json& cj = (*curves)[ci];
            const std::string cwhere = where + ": curve " + std::to_string(ci);
            const JsonFields curveFields(cj, source, JsonRead::Child(fields.PathOf("curves"), ci), LogLevel::Error);
            ClipCurve curve;
            std::string property;
            // A "property" of the wrong type is skipped here without a second message; a missing
            // one goes on to be refused and logged below.
            if (cj.is_object() && cj.contains("property") && !curveFields.String("property", property)) continue;
            if (!ParseProperty(property, curve)) {
                Log::Error(cwhere + ": unknown property \"" + property + "\"");
                continue;
            }
            // Kept aside because ReadValue may narrow channelCount at the first key, while the
            // limit stays that of the property.
            const int maxChannels = curve.channelCount;
            curveFields.String("path", curve.path);
            const Ease curveEase = ReadEase(cj, "ease", cwhere).value_or(Ease::Linear);
            bool curveStep = false;
            curveFields.Bool("step", curveStep);
            auto keys = cj.find("keys");
            if (keys == cj.end() || !keys->is_array() || keys->empty()) {
                Log::Error(cwhere + " (" + property + "): no keys");
                continue;
            }
            for (size_t ki = 0; ki < keys->size(); ++ki) {
                const Json& kj = (*keys)[ki];
                const std::string kwhere = cwhere + " (" + property + "): key " + std::to_string(ki);
                // The key must be known to exist before kj["time"], as operator[] on a const Json
                // does not allow a missing one.
                const auto time = kj.is_object() && kj.contains("time") ? JsonRead::Float(kj["time"]) : std::nullopt;
                if (!time || !kj.contains("value")) {
                    Log::Error(kwhere + ": needs a \"time\" and a \"value\"");
                    continue;
                }
                const JsonFields keyFields(kj, source, JsonRead::Child(curveFields.PathOf("keys"), ki), LogLevel::Error);
                Keyframe key;
                // Negative times move to 0, so keys at -1 and 0 end up at the same time, in file
                // order.
                key.time = std::max(0.0f, *time);
                key.ease = ReadEase(kj, "ease", kwhere).value_or(curveEase);
                key.step = curveStep;
                keyFields.Bool("step", key.step);
                std::string why;
                if (!ReadValue(kj["value"], maxChannels, curve, key, curve.keys.empty(), why)) {
                    Log::Error(kwhere + ": " + why);
                    continue;
                }
                curve.keys.push_back(std::move(key));
            }
            // Every stored curve has at least one key; back() below and the Animator's front()
            // depend on it.
            if (curve.keys.empty()) continue;
            // Stable, so of two keys at the same time the later in the file is the one KeyIndexAt
            // picks. Such a pair makes the value jump.
            std::stable_sort(curve.keys.begin(), curve.keys.end(),
                             [](const Keyframe& x, const Keyframe& y) { return x.time < y.time; });
            latest = std::max(latest, curve.keys.back().time);
            clip->curves.push_back(std::move(curve));
        }
    }

    if (auto events = json.find("events"); events != json.end()) {
        if (!events->is_array()) Log::Error(where + ": \"events\" is not an array");
        for (size_t ei = 0; events->is_array() && ei < events->size(); ++ei) {
            const Json& ej = (*events)[ei];
            const auto time = ej.is_object() && ej.contains("time") ? JsonRead::Float(ej["time"]) : std::nullopt;
            const auto function = ej.is_object() ? ej.find("function") : ej.end();
            if (!time || function == ej.end() || !function->is_string() || function->get_ref<const std::string&>().empty()) {
                Log::Error(where + ": event " + std::to_string(ei) + ": needs a \"time\" and a \"function\"");
                continue;
            }
            clip->events.push_back({std::max(0.0f, *time), function->get<std::string>()});
            latest = std::max(latest, clip->events.back().time);
        }
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const ClipEvent& x, const ClipEvent& y) { return x.time < y.time; });
    }

    // A given length wins over the latest time even when it is shorter; the Animator clamps its
    // time to it, so later keys are not reached.
    if (auto length = json.find("length"); length != json.end()) {
        if (const auto seconds = JsonRead::Float(*length, 0.0f)) {
            clip->length = *seconds;
        } else {
            Log::Error(where + ": \"length\" must be a number of seconds");
            clip->length = latest;
        }
    } else {
        clip->length = latest;
    }
    // Needs the final length, and keeps the events sorted: with length 0.5, times 0.4, 0.6 and 0.8
    // become 0.4, 0.5 and 0.5.
    for (ClipEvent& e : clip->events) {
        if (e.time > clip->length) {
            Log::Warning(where + ": event " + e.function + " at " + std::to_string(e.time) +
                         " s lies past the clip's end; it fires at the end");
            e.time = clip->length;
        }
    }
    // A loop of no length would spin forever.
    if (clip->loop && clip->length <= 0) clip->loop = false;
    return clip;
}

}  // namespace Engine
