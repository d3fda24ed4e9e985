#pragma once
/// Animator: runs an AnimatorController on its object. The game drives it through parameters (one integer
/// named "State" for the actors and widgets), triggers and Play(state); clips pose the object and its children
/// and call named callbacks on the object's components (Component::BindMessage) at set times.
///
/// Timing, all on the frame clock:
/// - Animators advance in FramePhase::Animation (after Update and routines), in the order they were made.
/// - A state starts at the moment it is entered; it advances from the next frame on, so its clip time is the
///   clock time since then (like Wait::Seconds of a routine started at that moment). Entering shows the clip's
///   first pose and fires its events at time 0 in the same frame.
/// - Each frame, the clip's events in (previous time, new time] fire in time order, every one of them however
///   far one step jumps; an event at a clip's end fires once per play, and once per loop of a looping clip.
/// - Then the transitions are tried (any-state ones first, then the state's own, in file order); the first that
///   passes enters its state at once, and the new state's time-0 moment is handled in the same frame. A frame
///   leaves a state only after showing that state's pose at the time reached, so a jump past a fade's end
///   still lands on the faded pose.
/// - Disabled (the component or its object): the pose is frozen and no time passes; parameters and state are
///   kept, and on enabling again it goes on from where it was. Rebind() starts over from the default state.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace Engine {

struct AnimatorStateInfo {
    std::string_view name;
    float time = 0;            ///< seconds into the state's clip, loops unwrapped
    float normalizedTime = 0;  ///< time / clip length (1 at the end of a play; grows on with loops)
    float length = 0;
    bool loop = false;
    bool IsName(std::string_view stateName) const { return name == stateName; }
};

class Animator : public Component {
public:
    Animator();
    ~Animator() override;

    /// Loads a controller resource ("Animation/Monster/Slime") and starts over in its default state.
    /// A missing or unreadable one leaves the animator without a controller (logged).
    void SetController(const std::string& resourcePath);
    void SetController(AnimatorControllerPtr controller);
    const AnimatorControllerPtr& GetController() const { return controller; }

    // ---- parameters (an unknown name logs a warning once and does nothing) ----
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    /// Stays set until a transition uses it (or ResetTrigger).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    /// Enters a state now, from normalizedTime (0: its start), whatever state it is in (the same one restarts).
    /// Only layer 0 exists. An unknown state logs a warning and changes nothing.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);
    /// Empty without a controller.
    std::string_view CurrentStateName() const;
    bool IsInState(std::string_view stateName) const { return controller && CurrentStateName() == stateName; }
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

    /// Playback speed of every state (times each state's own speed); 0 holds the pose, negative counts as 0.
    float GetSpeed() const { return speed; }
    void SetSpeed(float value) { speed = value < 0 ? 0 : value; }

    /// Back to the default state and parameter values, and finds its animated objects again.
    void Rebind();

    /// Moves on to clock time `now`. The animation system calls it once per frame for every animator that is
    /// active, enabled and not doomed (and only for such a one).
    void Tick(double now);

    /// On (the default), a frame leaves out the work whose answer it can prove unchanged: the key search from
    /// scratch, the transitions while nothing they read moved, handles resolved again while none was retired,
    /// a held key's write while the property still reads as that write left it. Off, every frame does all of
    /// it; tests compare the two.
    void SetShortcuts(bool on) { shortcuts = on; }

    /// Fields: "controller" (resource path), "speed".
    void Deserialize(const Json& fields, TemplateContext& context) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    struct Binding;
    struct ClipBindings;
    struct ParameterValue {
        int i = 0;    // int, bool, trigger
        float f = 0;  // float
    };

    int Parameter(std::string_view name, AnimatorParameterType wanted, const char* call) const;
    void ResetParameters();
    void Enter(int state, float normalizedTime);
    bool TryTransitions();
    bool Passes(const AnimatorTransition& transition) const;
    void FireEvents(double from, double to);
    void ApplyPose(double time);
    ClipBindings& BindingsFor(const AnimationClip& clip);
    double Now() const;
    /// Bad data and bad calls are logged once per animator, not every frame.
    void WarnOnce(std::string text) const;

    AnimatorControllerPtr controller;
    std::string controllerPath;
    std::vector<ParameterValue> values;
    float speed = 1;
    bool registered = false;

    int state = -1;
    double stateTime = 0;  ///< seconds into the state (speed applied), loops unwrapped
    bool fresh = false;    ///< entered since the last tick: its start moment is still to be handled
    uint64_t entries = 0;  ///< counts state entries, so a callback that changes state is noticed
    double lastSync = 0;

    std::vector<std::unique_ptr<ClipBindings>> bindings;
    bool applying = false;  ///< inside ApplyPose: the bindings must stay where they are
    /// The controller a tick started with, held from the first game code the tick runs (an activation, an
    /// event) to its end, so that what it walks stays alive and a swap is told by the pointer alone.
    AnimatorControllerPtr held;
    void HoldController() {
        ++gameCalls;
        if (!held) held = controller;
    }
    uint64_t gameCalls = 0;  ///< moves on before each piece of game code a tick runs
    void StoreInt(int parameter, int value) {
        int& slot = values[static_cast<size_t>(parameter)].i;
        if (slot != value) ++parameterChanges;
        slot = value;
    }
    bool shortcuts = true;
    uint64_t parameterChanges = 0;  ///< moves on with every parameter value that changes
    /// Where the last failed TryTransitions stood: it fails again while the parameters and the entry are the
    /// same and the state time is short of exitAt.
    struct NoTransition {
        uint64_t parameters = ~uint64_t{0};
        uint64_t entry = ~uint64_t{0};
        double exitAt = 0;
    } noTransition;
    ClipBindings* lastBindings = nullptr;  ///< the bindings BindingsFor answered last
    /// The last try failed in this entry of the state, no parameter moved since, and no exit time it waited
    /// for is reached yet: every transition would fail again as it did.
    bool TransitionsSettled() const {
        return shortcuts && noTransition.parameters == parameterChanges && noTransition.entry == entries &&
               stateTime < noTransition.exitAt;
    }
    std::vector<std::unique_ptr<ClipBindings>> retired;  ///< dropped while applying; freed when it ends
    mutable std::vector<std::string> warned;
};

}  // namespace Engine
