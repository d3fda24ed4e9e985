#pragma once
/// AnimationClip: keyframe curves over time for an object and its children, plus named events. Clips are data
/// (assets/Animation); an Animator plays them. The JSON form is in docs/engine/Animation.md:
///
///   { "length": 0.6, "loop": false,
///     "curves": [ { "path": "Body", "property": "scale", "ease": "InOutSine",
///                   "keys": [ { "time": 0, "value": [1, 1, 1] },
///                             { "time": 0.3, "value": [1.1, 0.9, 1], "ease": "OutQuad" } ] },
///                 { "property": "alpha", "keys": [ { "time": 0, "value": 1 }, { "time": 0.6, "value": 0 } ] },
///                 { "path": "Fx", "property": "active", "keys": [ { "time": 0.2, "value": true } ] },
///                 { "property": "sprite", "keys": [ { "time": 0, "value": "Art/Avatar/hurt" } ] } ],
///     "events": [ { "time": 0.6, "function": "OnHurtEnd" } ] }
///
/// Properties: "position", "rotation" (z degrees), "scale", "anchoredPosition" (UI), all local, each with one-axis
/// forms ("position.y", "scale.x", "anchoredPosition.x"); "color" (and "color.r" .. "color.a") of the object's
/// SpriteRenderer, Image or Text; "alpha" of its CanvasGroup, else of that colour; "sprite" (a sprite resource
/// path) of its SpriteRenderer or Image; "active" of the object. A key's "ease" shapes the way to the next key
/// (default: the curve's "ease", else Linear); "step": true holds its value until the next key. "sprite" and
/// "active" keys always hold.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/tween/Ease.h"

namespace Engine {

enum class ClipProperty { Position, Rotation, Scale, AnchoredPosition, Color, Alpha, Sprite, Active };

struct Keyframe {
    float time = 0;
    float value[4] = {0, 0, 0, 0};
    std::string sprite;  ///< Sprite keys: the resource path
    Ease ease = Ease::Linear;
    bool step = false;
};

struct ClipCurve {
    std::string path;  ///< "/"-separated from the animator's object; empty for the object itself
    ClipProperty property = ClipProperty::Position;
    int firstChannel = 0;  ///< e.g. 1 for "position.y"
    int channelCount = 1;
    std::vector<Keyframe> keys;  ///< sorted by time

    bool Discrete() const { return property == ClipProperty::Sprite || property == ClipProperty::Active; }
    /// The value at time t (held before the first key and after the last).
    void Evaluate(float t, float out[4]) const;
    /// Index of the last key at or before t (0 before the first).
    int KeyIndexAt(float t) const;
    /// KeyIndexAt, searched from `hint` (any index; a frame's time is mostly in the key it was in last frame)
    /// instead of from scratch; `hint` becomes the answer.
    int KeyIndexAt(float t, int& hint) const {
        const size_t h = static_cast<size_t>(hint);
        if (h < keys.size() && keys[h].time <= t && (h + 1 == keys.size() || t < keys[h + 1].time)) return hint;
        return SearchFrom(t, hint);
    }
    /// Whether the value at t in key segment `key` (a KeyIndexAt answer) is that key's own value: a step,
    /// the last key, or at or before the key.
    bool Holds(int key, float t) const {
        const Keyframe& a = keys[static_cast<size_t>(key)];
        return static_cast<size_t>(key) + 1 >= keys.size() || a.step || t <= a.time;
    }
    /// The value at t between key `key` and the next, for a segment that does not hold.
    void Interpolate(int key, float t, float out[4]) const;

private:
    int SearchFrom(float t, int& hint) const;
};

struct ClipEvent {
    float time = 0;
    std::string function;  ///< the callback name components bind with BindMessage
};

class AnimationClip {
public:
    std::string name;
    std::string source;  ///< the file it was read from, for messages
    float length = 0;
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;  ///< sorted by time; same-time events keep their file order

    /// Reads a clip; bad curves, keys and events are logged as "<source>: clip <name>: ..." and left out, a field
    /// of the wrong type as "<source>: <jsonPath>/...: ...; left out" (jsonPath: where the clip sits in its file).
    /// Never throws.
    static std::shared_ptr<const AnimationClip> Parse(const Json& json, const std::string& name,
                                                      const std::string& source, const std::string& jsonPath = "");
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace Engine
