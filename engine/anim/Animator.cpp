#include "engine/anim/Animator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/HandleReleases.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/PerWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace Engine {

namespace {

/// Times this close count as reached, as for tweens: summed fixed steps and float key times land a hair off.
constexpr double timeSlack = 1e-5;
constexpr double notBegun = -1;
/// A frame may pass through this many states (chains of instant transitions); more means a cycle in the data.
constexpr int maxEntriesPerTick = 8;
/// A tiny looping clip under a huge step: events of at most this many loops fire in one frame.
constexpr int maxLoopsPerTick = 1000;

/// The state time a transition's exit time asks for (the one expression both its test and its wait use).
double ExitThreshold(const AnimatorTransition& tr, float length) { return tr.exitTime * length - timeSlack; }

}  // namespace

struct Animator::Binding {
    const ClipCurve* curve = nullptr;
    Ref<GameObject> object;
    Ref<Transform> transform;
    Ref<SpriteRenderer> spriteRenderer;
    Ref<Graphic> graphic;
    Ref<Image> image;
    Ref<CanvasGroup> group;
    // What the Refs above resolve to, as of ClipBindings::resolvedAt: a pose touches several of them per curve
    // every frame, and a handle's answer only changes when some handle is retired.
    GameObject* objectNow = nullptr;
    Transform* transformNow = nullptr;
    SpriteRenderer* spriteRendererNow = nullptr;
    Graphic* graphicNow = nullptr;
    Image* imageNow = nullptr;
    CanvasGroup* groupNow = nullptr;
    std::vector<SpritePtr> sprites;  // per key of a sprite curve
    int lastKey = -1;                // discrete curves: the key applied last, so unchanged keys leave game code be
    int keyHint = 0;                 // where the key search starts: the key of the last frame
    bool rect = false;               // position curves: the target places itself by anchors (RectTransform)
    // Continuous curves: the held key whose value this binding wrote last (-1: none, or an interpolated one),
    // and the property as that write left it. While the key holds and the property still reads so, writing
    // the same value again would store the same bits: the write is left out. This holds because the setters
    // (Transform's, SpriteRenderer::SetColor, Graphic::SetColor, CanvasGroup::SetAlpha, SetAnchoredPosition)
    // only store what they are given; a setter with side effects must not be skipped this way.
    int heldKey = -1;
    float left[4] = {0, 0, 0, 0};

    /// The animated property as it reads now, into out; the number of floats (0: no target to pose).
    int Read(ClipProperty property, float out[4]) const {
        auto put3 = [&](Vector3 v) {
            out[0] = v.x, out[1] = v.y, out[2] = v.z;
            return 3;
        };
        switch (property) {
            case ClipProperty::Position: return transformNow ? put3(transformNow->GetLocalPosition()) : 0;
            case ClipProperty::Scale: return transformNow ? put3(transformNow->GetLocalScale()) : 0;
            case ClipProperty::Rotation:
                if (!transformNow) return 0;
                out[0] = transformNow->GetLocalRotation();
                return 1;
            case ClipProperty::AnchoredPosition: {
                const RectTransform* rt = transformNow && rect ? static_cast<const RectTransform*>(transformNow) : nullptr;
                if (!rt) return 0;
                out[0] = rt->AnchoredPosition().x, out[1] = rt->AnchoredPosition().y;
                return 2;
            }
            case ClipProperty::Color:
            case ClipProperty::Alpha: {
                if (groupNow) {
                    out[0] = groupNow->GetAlpha();
                    return 1;
                }
                Color c;
                if (spriteRendererNow) c = spriteRendererNow->GetColor();
                else if (graphicNow) c = graphicNow->GetColor();
                else return 0;
                out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
                return 4;
            }
            case ClipProperty::Sprite:
            case ClipProperty::Active: break;
        }
        return 0;
    }
};

struct Animator::ClipBindings {
    const AnimationClip* clip = nullptr;
    std::vector<Binding> list;
    bool incomplete = false;  // something was missing: looked for again at the next entry (code may add it later)
    bool resolved = false;
    uint64_t resolvedAt = 0;  // HandleReleases() when the bindings' pointers were read from their Refs
    // The last pose at clip time settledAt (its bits) had every continuous curve on a held key it keeps
    // (heldKey) and every discrete one on the key it applied, and ran no game code: at the same time again,
    // only what the properties read can have moved. Cleared by an entry, which forgets the discrete keys.
    bool settled = false;
    uint32_t settledAt = 0;

    void ResolveIfStale() {
        const uint64_t releases = HandleReleases();
        if (resolved && resolvedAt == releases) return;
        auto get = [](const auto& ref) { return ref.GetHandle().IsNull() ? nullptr : ref.Get(); };
        for (Binding& b : list) {
            b.objectNow = get(b.object);
            b.transformNow = get(b.transform);
            b.spriteRendererNow = get(b.spriteRenderer);
            b.graphicNow = get(b.graphic);
            b.imageNow = get(b.image);
            b.groupNow = get(b.group);
        }
        resolved = true;
        resolvedAt = releases;
    }
};

Animator::Animator() = default;
Animator::~Animator() = default;

// ---- set-up ----------------------------------------------------------------------------------------------

void Animator::Deserialize(const Json& fields, TemplateContext& context) {
    Component::Deserialize(fields, context);
    if (auto it = fields.find("controller"); it != fields.end()) {
        if (it->is_string()) controllerPath = it->get<std::string>();
        else Log::Warning("Animator of " + Name() + ": \"controller\" must be a resource path");
    }
    if (auto it = fields.find("speed"); it != fields.end() && it->is_number()) SetSpeed(it->get<float>());
    // Now, not at Awake: an animator in an inactive part of a template takes parameters before it first shows.
    if (!controllerPath.empty()) SetController(controllerPath);
}

void Animator::Awake() {
    AnimatorSystem::Of(GetGameObject()->GetWorld()).Add(this);
    registered = true;
    if (!controller && !controllerPath.empty()) SetController(controllerPath);
}

void Animator::OnEnable() { lastSync = Now(); }

void Animator::OnDestroy() {
    if (!registered) return;
    if (AnimatorSystem* system = PerWorld<AnimatorSystem>::Find(GetGameObject()->GetWorld())) system->Remove(this);
    registered = false;
}

void Animator::WarnOnce(std::string text) const {
    if (std::find(warned.begin(), warned.end(), text) != warned.end()) return;
    Log::Warning(text);
    warned.push_back(std::move(text));
}

double Animator::Now() const { return GetGameObject()->GetWorld().GetClock().Time(); }

void Animator::SetController(const std::string& resourcePath) {
    controllerPath = resourcePath;
    SetController(AnimatorSystem::Of(GetGameObject()->GetWorld()).LoadController(resourcePath));
}

void Animator::SetController(AnimatorControllerPtr value) {
    controller = std::move(value);
    if (controller) controllerPath = controller->source;
    Rebind();
}

void Animator::Rebind() {
    if (applying)
        for (auto& b : bindings) retired.push_back(std::move(b));
    bindings.clear();
    lastBindings = nullptr;
    ResetParameters();
    state = -1;
    fresh = false;
    if (controller && !controller->states.empty()) Enter(controller->defaultState, 0);
}

void Animator::ResetParameters() {
    ++parameterChanges;
    values.assign(controller ? controller->parameters.size() : 0, ParameterValue{});
    for (size_t i = 0; i < values.size(); ++i) {
        const AnimatorParameter& p = controller->parameters[i];
        if (p.type == AnimatorParameterType::Float) values[i].f = p.defaultValue;
        else values[i].i = static_cast<int>(std::lround(p.defaultValue));
    }
}

// ---- parameters ------------------------------------------------------------------------------------------

int Animator::Parameter(std::string_view name, AnimatorParameterType wanted, const char* call) const {
    if (!controller) {
        WarnOnce("Animator of " + Name() + " has no controller: " + call + "(\"" + std::string(name) + "\") ignored");
        return -1;
    }
    const int index = controller->FindParameter(name);
    if (index < 0) {
        WarnOnce(controller->source + ": no parameter \"" + std::string(name) + "\" (" + call + " on " + Name() + ")");
        return -1;
    }
    if (controller->parameters[static_cast<size_t>(index)].type != wanted) {
        WarnOnce(controller->source + ": parameter \"" + std::string(name) + "\" is not of the type " + call +
                 " sets or reads");
        return -1;
    }
    return index;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Parameter(name, AnimatorParameterType::Int, "SetInteger"); i >= 0) StoreInt(i, value);
}

int Animator::GetInteger(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Int, "GetInteger");
    return i >= 0 ? values[static_cast<size_t>(i)].i : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Parameter(name, AnimatorParameterType::Float, "SetFloat"); i >= 0) {
        // Every comparison treats -0 as 0, so only a value that compares different can change a transition.
        if (!(values[static_cast<size_t>(i)].f == value)) ++parameterChanges;
        values[static_cast<size_t>(i)].f = value;
    }
}

float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Float, "GetFloat");
    return i >= 0 ? values[static_cast<size_t>(i)].f : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Parameter(name, AnimatorParameterType::Bool, "SetBool"); i >= 0) StoreInt(i, value);
}

bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Bool, "GetBool");
    return i >= 0 && values[static_cast<size_t>(i)].i != 0;
}

void Animator::SetTrigger(std::string_view name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0) StoreInt(i, 1);
}

void Animator::ResetTrigger(std::string_view name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0) StoreInt(i, 0);
}

bool Animator::HasParameter(std::string_view name) const { return controller && controller->FindParameter(name) >= 0; }

// ---- states ----------------------------------------------------------------------------------------------

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (layer != 0 && layer != -1) {
        WarnOnce("Animator of " + Name() + ": only layer 0 exists (Play \"" + std::string(stateName) + "\")");
        return;
    }
    const int index = controller ? controller->FindState(stateName) : -1;
    if (index < 0) {
        WarnOnce((controller ? controller->source : "Animator of " + Name()) + ": no state \"" + std::string(stateName) +
                 "\" to play");
        return;
    }
    Enter(index, std::max(0.0f, normalizedTime));
}

std::string_view Animator::CurrentStateName() const {
    if (!controller || state < 0) return {};
    return controller->states[static_cast<size_t>(state)].name;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    if (!controller || state < 0) return info;
    const AnimatorState& s = controller->states[static_cast<size_t>(state)];
    info.name = s.name;
    info.time = static_cast<float>(stateTime);
    info.length = s.Length();
    info.loop = s.Loops();
    info.normalizedTime = info.length > 0 ? static_cast<float>(stateTime / info.length) : 1.0f;
    return info;
}

void Animator::Enter(int index, float normalizedTime) {
    state = index;
    const AnimatorState& s = controller->states[static_cast<size_t>(index)];
    stateTime = static_cast<double>(normalizedTime) * s.Length();
    fresh = true;
    ++entries;
    lastSync = Now();
    if (s.clip) {
        // Not while a pose is being applied: an activation there may run game code that plays a state.
        if (!applying && std::erase_if(bindings, [&](const auto& b) { return b->clip == s.clip.get() && b->incomplete; }))
            lastBindings = nullptr;
        ClipBindings& clipBindings = BindingsFor(*s.clip);
        clipBindings.settled = false;
        for (Binding& b : clipBindings.list) b.lastKey = -1;
    }
}

bool Animator::Passes(const AnimatorTransition& tr) const {
    if (tr.hasExitTime) {
        const float length = controller->states[static_cast<size_t>(state)].Length();
        if (length > 0 && stateTime < ExitThreshold(tr, length)) return false;
    }
    for (const AnimatorCondition& c : tr.conditions) {
        const ParameterValue& v = values[static_cast<size_t>(c.parameter)];
        const bool isFloat = controller->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Float;
        const double x = isFloat ? v.f : v.i;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::Equals: ok = x == c.threshold; break;
            case AnimatorConditionMode::NotEquals: ok = x != c.threshold; break;
            case AnimatorConditionMode::Greater: ok = x > c.threshold; break;
            case AnimatorConditionMode::Less: ok = x < c.threshold; break;
            case AnimatorConditionMode::If: ok = v.i != 0; break;
            case AnimatorConditionMode::IfNot: ok = v.i == 0; break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::TryTransitions() {
    const AnimatorTransition* taken = nullptr;
    for (const AnimatorTransition& tr : controller->anyState) {
        if (tr.to == state && !tr.canTransitionToSelf) continue;
        if (Passes(tr)) {
            taken = &tr;
            break;
        }
    }
    if (!taken)
        for (const AnimatorTransition& tr : controller->states[static_cast<size_t>(state)].transitions)
            if (Passes(tr)) {
                taken = &tr;
                break;
            }
    if (!taken) {
        // The earliest exit time that stopped one of them; a transition past its exit time failed on its
        // conditions, which only parameters can change.
        const AnimatorState& s = controller->states[static_cast<size_t>(state)];
        const float length = s.Length();
        double exitAt = std::numeric_limits<double>::infinity();
        auto wait = [&](const AnimatorTransition& tr) {
            if (!tr.hasExitTime || !(length > 0)) return;
            const double at = ExitThreshold(tr, length);
            if (stateTime < at) exitAt = std::min(exitAt, at);
        };
        for (const AnimatorTransition& tr : controller->anyState)
            if (tr.to != state || tr.canTransitionToSelf) wait(tr);
        for (const AnimatorTransition& tr : s.transitions) wait(tr);
        noTransition = {parameterChanges, entries, exitAt};
        return false;
    }
    for (const AnimatorCondition& c : taken->conditions)
        if (controller->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
            StoreInt(c.parameter, 0);  // a trigger is used up by the transition it fires
    Enter(taken->to, 0);
    return true;
}

// ---- the frame -------------------------------------------------------------------------------------------

void Animator::Tick(double now) {
    if (!controller || state < 0) {
        lastSync = now;
        return;
    }
    // A callback may swap the controller; the one running is held from the first game code on (HoldController),
    // not copied here: two atomic counts per animator per frame showed in profiles.
    const AnimatorController* running = controller.get();
    struct Release {
        Animator& self;
        ~Release() { self.held.reset(); }
    } release{*this};
    for (int pass = 0;; ++pass) {
        if (pass == maxEntriesPerTick) {
            WarnOnce(controller->source + ": more than " + std::to_string(maxEntriesPerTick) +
                     " state changes in one frame; the transitions go round in a circle");
            return;
        }
        const uint64_t entry = entries;
        const AnimatorState& s = controller->states[static_cast<size_t>(state)];
        const double advance = (now - lastSync) * speed * std::max(0.0f, s.speed);
        lastSync = now;
        // A state entered since the last tick still has its start moment (or the moment Play started it at).
        const double from = fresh ? (stateTime > 0 ? stateTime - 2 * timeSlack : notBegun) : stateTime;
        fresh = false;
        stateTime += advance;
        // Only game code (an activation, an event) can doom, disable, swap or replay this animator; the
        // checks below ask again only after some ran.
        uint64_t calls = gameCalls;
        ApplyPose(stateTime);
        if (calls != gameCalls || !shortcuts) {
            if (IsDoomed() || !IsActiveAndEnabled() || controller.get() != running || state < 0) return;
            if (entries != entry) continue;  // an object the pose switched on played another state
        }
        calls = gameCalls;
        if (s.clip && !s.clip->events.empty()) FireEvents(from, stateTime);
        if (calls != gameCalls || !shortcuts) {
            if (IsDoomed() || !IsActiveAndEnabled() || controller.get() != running || state < 0) return;
            if (entries != entry) continue;  // a callback played another state: handle its start now
        }
        if (TransitionsSettled() || !TryTransitions()) return;
    }
}

void Animator::FireEvents(double from, double to) {
    const AnimationClip* clip = controller->states[static_cast<size_t>(state)].clip.get();
    if (!clip || clip->events.empty() || to < from) return;
    const uint64_t entry = entries;
    const AnimatorController* running = controller.get();
    // False once the callback changed what this animator is doing; the rest of the clip's events are moot.
    auto fire = [&](const ClipEvent& e) {
        HoldController();  // the clip named below lives in it
        if (!GetGameObject()->SendMessage(e.function)) {
            WarnOnce(controller->source + ": clip " + clip->name + ": event \"" + e.function + "\" has no receiver on " +
                     Name());
        }
        return entries == entry && controller.get() == running && !IsDoomed() && IsActiveAndEnabled();
    };
    auto crossed = [&](double at) { return from < at - timeSlack && to >= at - timeSlack; };
    if (!clip->loop) {
        for (const ClipEvent& e : clip->events)
            if (crossed(e.time) && !fire(e)) return;
        return;
    }
    const double length = clip->length;
    const double firstLoop = std::max(0.0, std::floor(from / length) - 1);
    const double lastLoop = std::floor((to + timeSlack) / length);
    for (double k = std::max(firstLoop, lastLoop - maxLoopsPerTick); k <= lastLoop; ++k)
        for (const ClipEvent& e : clip->events)
            if (crossed(k * length + e.time) && !fire(e)) return;
}

Animator::ClipBindings& Animator::BindingsFor(const AnimationClip& clip) {
    if (lastBindings && lastBindings->clip == &clip) return *lastBindings;
    for (auto& b : bindings)
        if (b->clip == &clip) return *(lastBindings = b.get());
    auto made = std::make_unique<ClipBindings>();
    made->clip = &clip;
    // Named by the clip's own file: a clip file is shared by controllers, and the fault is in it.
    const std::string file = !clip.source.empty() ? clip.source : controller ? controller->source : "Animator";
    const std::string where = file + ": clip " + clip.name;
    for (const ClipCurve& curve : clip.curves) {
        Binding b;
        b.curve = &curve;
        GameObject* target = GetGameObject();
        if (!curve.path.empty()) {
            Transform* found = GetTransform()->Find(curve.path);
            target = found ? found->GetGameObject() : nullptr;
        }
        if (!target) {
            // Left out until the next entry looks again: a binding without its object has nothing to pose
            // (and a sprite curve's sprites are only loaded for a found object).
            WarnOnce(where + ": no object at \"" + curve.path + "\" under " + Name());
            made->incomplete = true;
            continue;
        }
        b.object = target;
        const std::string at = curve.path.empty() ? Name() : curve.path;
        switch (curve.property) {
            case ClipProperty::Position:
            case ClipProperty::Rotation:
            case ClipProperty::Scale:
                b.transform = target->GetTransform();
                b.rect = target->GetRectTransform() != nullptr;
                break;
            case ClipProperty::AnchoredPosition:
                b.transform = target->GetTransform();
                b.rect = target->GetRectTransform() != nullptr;
                if (!b.rect) {
                    WarnOnce(where + ": " + at + " has no RectTransform to place");
                    made->incomplete = true;
                }
                break;
            case ClipProperty::Color:
            case ClipProperty::Alpha:
                if (curve.property == ClipProperty::Alpha) b.group = target->GetComponent<CanvasGroup>();
                if (!b.group) {
                    b.spriteRenderer = target->GetComponent<SpriteRenderer>();
                    if (!b.spriteRenderer) b.graphic = target->GetComponent<Graphic>();
                }
                if (!b.group && !b.spriteRenderer && !b.graphic) {
                    WarnOnce(where + ": " + at + " has no SpriteRenderer, Image, Text or CanvasGroup to colour");
                    made->incomplete = true;
                }
                break;
            case ClipProperty::Sprite:
                b.spriteRenderer = target->GetComponent<SpriteRenderer>();
                if (!b.spriteRenderer) b.image = target->GetComponent<Image>();
                if (!b.spriteRenderer && !b.image) {
                    WarnOnce(where + ": " + at + " has no SpriteRenderer or Image");
                    made->incomplete = true;
                }
                for (const Keyframe& key : curve.keys) b.sprites.push_back(Sprites::Load(key.sprite));
                break;
            case ClipProperty::Active:
                break;
        }
        made->list.push_back(std::move(b));
    }
    bindings.push_back(std::move(made));
    return *(lastBindings = bindings.back().get());
}

namespace {

/// Whether the first n floats are the very same bits (a NaN the same NaN, -0 not 0).
bool SameBits(const float* a, const float* b, int n) {
    for (int c = 0; c < n; ++c)
        if (std::bit_cast<uint32_t>(a[c]) != std::bit_cast<uint32_t>(b[c])) return false;
    return true;
}

/// Writes a curve's channels [first, first + count) of an N-channel value, leaving the others as they are.
template <int N>
void PutChannels(float (&target)[N], const float* v, int first, int count) {
    for (int c = 0; c < N; ++c)
        if (const int k = c - first; k >= 0 && k < count) target[c] = v[k];
}

}  // namespace

void Animator::ApplyPose(double time) {
    const AnimationClip* clip = controller->states[static_cast<size_t>(state)].clip.get();
    if (!clip || clip->curves.empty()) return;
    double t = time;
    if (clip->loop) t = std::fmod(std::max(time, 0.0) + timeSlack, clip->length) - timeSlack;
    t = std::clamp(t, 0.0, static_cast<double>(clip->length));
    const float ct = static_cast<float>(t);
    ClipBindings& clipBindings = lastBindings && lastBindings->clip == clip ? *lastBindings : BindingsFor(*clip);
    clipBindings.ResolveIfStale();
    if (!shortcuts) clipBindings.resolved = false;
    const uint32_t ctBits = std::bit_cast<uint32_t>(ct);
    if (shortcuts && clipBindings.settled && clipBindings.settledAt == ctBits) {
        // Same keys as the settled pose: what is left to ask is whether each property still reads as left.
        bool same = true;
        for (const Binding& b : clipBindings.list) {
            if (b.curve->Discrete()) continue;
            float now[4];
            if (!SameBits(now, b.left, b.Read(b.curve->property, now))) {
                same = false;
                break;
            }
        }
        if (same) return;
    }
    // Activating an object runs game code, which may play a state or swap the controller: what this loop walks
    // stays alive until the tick ends: held from the first activation on, as nothing else in the loop runs game code.
    applying = true;
    struct Done {
        Animator& self;
        ~Done() {
            self.applying = false;
            if (!self.retired.empty()) self.retired.clear();
        }
    } done{*this};
    bool settles = shortcuts;
    const uint64_t callsBefore = gameCalls;
    const uint64_t entriesBefore = entries;
    for (Binding& b : clipBindings.list) {
        const ClipCurve& curve = *b.curve;
        if (curve.Discrete()) {
            if (ct < curve.keys.front().time - timeSlack) continue;  // before its first key: nothing to say yet
            const float at = ct + static_cast<float>(timeSlack);
            const int key = shortcuts ? curve.KeyIndexAt(at, b.keyHint) : curve.KeyIndexAt(at);
            if (key == b.lastKey) continue;
            b.lastKey = key;
            if (curve.property == ClipProperty::Active) {
                if (GameObject* go = b.objectNow) {
                    HoldController();
                    go->SetActive(curve.keys[static_cast<size_t>(key)].value[0] != 0);
                    // Its hooks may have retired handles (and so freed what the other bindings point at).
                    clipBindings.ResolveIfStale();
                    if (!shortcuts) clipBindings.resolved = false;
                }
            } else if (static_cast<size_t>(key) >= b.sprites.size()) {
                continue;
            } else if (const SpritePtr& sprite = b.sprites[static_cast<size_t>(key)]) {
                if (SpriteRenderer* r = b.spriteRendererNow) r->SetSprite(sprite);
                else if (Image* image = b.imageNow) image->SetSprite(sprite);
            }
            continue;
        }
        const int key = shortcuts ? curve.KeyIndexAt(ct, b.keyHint) : curve.KeyIndexAt(ct);
        // Most curves of an idle or finished state hold one key: its value is read in place, and written
        // only when the property no longer reads as this binding left it (game code, another curve).
        const bool holds = curve.Holds(key, ct);
        if (!holds || (curve.property == ClipProperty::Position && b.rect)) settles = false;
        if (holds && key == b.heldKey && shortcuts) {
            float now[4];
            const int n = b.Read(curve.property, now);
            if (SameBits(now, b.left, n)) continue;
        }
        float computed[4];
        const float* v = computed;
        if (holds) v = curve.keys[static_cast<size_t>(key)].value;
        else curve.Interpolate(key, ct, computed);
        // Kept after the write below; not for a rectangle's position, whose setter goes through its anchors,
        // so the same value may come back a rounding away and write again.
        struct Leave {
            Binding& b;
            ClipProperty property;
            int key;
            ~Leave() {
                b.heldKey = key;
                if (key >= 0) b.Read(property, b.left);
            }
        } leave{b, curve.property, holds && !(curve.property == ClipProperty::Position && b.rect) ? key : -1};
        const int first = curve.firstChannel;
        const int count = curve.channelCount;
        switch (curve.property) {
            case ClipProperty::Position:
                if (Transform* tr = b.transformNow) {
                    Vector3 p = tr->GetLocalPosition();
                    float xyz[3] = {p.x, p.y, p.z};
                    PutChannels(xyz, v, first, count);
                    tr->SetLocalPosition({xyz[0], xyz[1], xyz[2]});
                }
                break;
            case ClipProperty::Rotation:
                if (Transform* tr = b.transformNow) tr->SetLocalRotation(v[0]);
                break;
            case ClipProperty::Scale:
                if (Transform* tr = b.transformNow) {
                    Vector3 sc = tr->GetLocalScale();
                    float xyz[3] = {sc.x, sc.y, sc.z};
                    PutChannels(xyz, v, first, count);
                    tr->SetLocalScale({xyz[0], xyz[1], xyz[2]});
                }
                break;
            case ClipProperty::AnchoredPosition:
                if (Transform* tr = b.transformNow)
                    if (RectTransform* rt = tr->AsRect()) {
                        Vector2 p = rt->AnchoredPosition();
                        float xy[2] = {p.x, p.y};
                        PutChannels(xy, v, first, count);
                        rt->SetAnchoredPosition({xy[0], xy[1]});
                    }
                break;
            case ClipProperty::Color:
            case ClipProperty::Alpha: {
                if (CanvasGroup* g = b.groupNow) {
                    g->SetAlpha(v[0]);
                    break;
                }
                Color color;
                SpriteRenderer* r = b.spriteRendererNow;
                Graphic* graphic = r ? nullptr : b.graphicNow;
                if (r) color = r->GetColor();
                else if (graphic) color = graphic->GetColor();
                else break;
                float rgba[4] = {color.r, color.g, color.b, color.a};
                if (curve.property == ClipProperty::Alpha) rgba[3] = v[0];
                else PutChannels(rgba, v, first, count);
                color = {rgba[0], rgba[1], rgba[2], rgba[3]};
                if (r) r->SetColor(color);
                else graphic->SetColor(color);
                break;
            }
            case ClipProperty::Sprite:
            case ClipProperty::Active:
                break;
        }
    }
    clipBindings.settled = settles && gameCalls == callsBefore && entries == entriesBefore;
    clipBindings.settledAt = ctBits;
}

}  // namespace Engine
