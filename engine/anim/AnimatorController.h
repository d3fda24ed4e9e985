#pragma once
/// AnimatorController: the state machine an Animator runs, read from a JSON resource ("Animation/Monster/Slime"):
/// parameters, states that play clips at a speed, and transitions on parameter conditions or on the end of a
/// state's clip. One layer. The format (full reference in docs/engine/Animation.md):
///
///   { "parameters": [ { "name": "State", "type": "int", "default": 0 },
///                     { "name": "OnEnter", "type": "trigger" } ],
///     "defaultState": "idle",
///     "states": [
///       { "name": "idle", "clip": "idle", "speed": 1,
///         "transitions": [ { "to": "hurt", "conditions": [ { "parameter": "State", "mode": "equals", "value": 10 } ] } ] },
///       { "name": "hurt", "clip": "Animation/Clips/SlimeHurt",
///         "transitions": [ { "to": "idle", "exitTime": 1 } ] } ],
///     "anyState": [ { "to": "die", "conditions": [ { "parameter": "State", "mode": "equals", "value": 12 } ] } ],
///     "clips": { "idle": { "length": 1.6, "loop": true, "curves": [ ... ] } } }
///
/// A state's "clip" is an inline clip object, a name in "clips", or the resource path of a clip file. Parameter
/// types: "int", "float", "bool", "trigger". Condition modes: "equals", "notEquals", "greater", "less" (int and
/// float), "if", "ifNot" (bool and trigger). A transition with "exitTime" (normalized: 1 = the clip's end) waits
/// for it as well as for its conditions. Any-state transitions go to their own state again only with
/// "canTransitionToSelf": true. Transitions are instant (no cross-fade).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Json.h"

namespace Engine {

enum class AnimatorParameterType { Int, Float, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Int;
    float defaultValue = 0;
};

enum class AnimatorConditionMode { Equals, NotEquals, Greater, Less, If, IfNot };

struct AnimatorCondition {
    int parameter = -1;  ///< index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::Equals;
    float threshold = 0;
};

struct AnimatorTransition {
    int to = -1;  ///< state index
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  ///< normalized time of the source state
    bool canTransitionToSelf = false;  ///< any-state transitions only
};

struct AnimatorState {
    std::string name;
    AnimationClipPtr clip;  ///< may be null: a state that shows nothing and ends at once
    float speed = 1;
    std::vector<AnimatorTransition> transitions;

    float Length() const { return clip ? clip->length : 0; }
    bool Loops() const { return clip && clip->loop; }
};

class AnimatorController {
public:
    std::string source;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState;
    int defaultState = 0;

    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;

    /// Loads clip files that states name by path.
    using ClipLoader = std::function<AnimationClipPtr(const std::string& path)>;
    /// Reads a controller; problems are logged as "<source>: ..." and the bad part left out. Never null.
    static std::shared_ptr<const AnimatorController> Parse(const Json& json, const std::string& source,
                                                           const ClipLoader& loadClip);
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace Engine
