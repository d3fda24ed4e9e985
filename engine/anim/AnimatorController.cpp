/*
 * Turns the JSON of an animator controller into an AnimatorController whose transitions and
 * conditions refer to states and parameters by index. Parse works in a fixed order, because each
 * step looks up what earlier ones stored: parameters, then the names of the states, then each
 * state's speed, clip and transitions, and last the any-state transitions and the default state.
 * ReadTransition resolves names through FindState and FindParameter, so it may run only once both
 * lists are complete. Bad data is logged, and the rest of the controller is still built.
 */
#include "engine/anim/AnimatorController.h"

#include <map>

#include "engine/content/JsonRead.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

struct NamedMode {
    std::string_view name;
    AnimatorConditionMode mode;
};

// Matched exactly and case-sensitively against a condition's "mode".
constexpr NamedMode modes[] = {
    {"equals", AnimatorConditionMode::Equals}, {"notEquals", AnimatorConditionMode::NotEquals},
    {"greater", AnimatorConditionMode::Greater}, {"less", AnimatorConditionMode::Less},
    {"if", AnimatorConditionMode::If}, {"ifNot", AnimatorConditionMode::IfNot},
};

// Splits the parameter types in two: int and float are compared with a threshold, while bool and
// trigger are only tested with If or IfNot.
bool IsNumeric(AnimatorParameterType type) {
    return type == AnimatorParameterType::Int || type == AnimatorParameterType::Float;
}

/// Reads one transition; false (logged) when it cannot be used at all.
bool ReadTransition(const Json& tj, const AnimatorController& c, const std::string& where,
                    const std::string& jsonPath, AnimatorTransition& out) {
    if (!tj.is_object()) {
        Log::Error(where + ": is not an object");
        return false;
    }
    const JsonFields fields(tj, c.source, jsonPath, LogLevel::Error);
    std::string to;
    fields.String("to", to);
    // A missing "to" ends up here as an empty name. It matches no state, since Parse gives
    // nameless states a placeholder name, so the transition is rejected below.
    out.to = c.FindState(to);
    if (out.to < 0) {
        Log::Error(where + ": unknown state \"" + to + "\"");
        return false;
    }
    // An unreadable exit time rejects the whole transition. Keeping it without one would let it
    // pass on its conditions alone, at a moment the data did not ask for.
    if (auto exit = tj.find("exitTime"); exit != tj.end()) {
        const auto normalized = JsonRead::Float(*exit);
        if (!normalized) {
            Log::Error(where + ": \"exitTime\" must be a number");
            return false;
        }
        out.hasExitTime = true;
        out.exitTime = *normalized;
    }
    fields.Bool("canTransitionToSelf", out.canTransitionToSelf);
    if (auto conds = tj.find("conditions"); conds != tj.end()) {
        if (!conds->is_array()) {
            Log::Error(where + ": \"conditions\" is not an array");
            return false;
        }
        // One bad condition drops the whole transition, not just itself: with a condition missing,
        // it would be tried under looser rules than the file states.
        for (size_t i = 0; i < conds->size(); ++i) {
            const Json& cj = (*conds)[i];
            const std::string cwhere = where + ": condition " + std::to_string(i);
            const JsonFields condFields(cj, c.source, JsonRead::Child(fields.PathOf("conditions"), i), LogLevel::Error);
            std::string name;
            condFields.String("parameter", name);
            AnimatorCondition cond;
            cond.parameter = c.FindParameter(name);
            if (cond.parameter < 0) {
                Log::Error(cwhere + ": unknown parameter \"" + name + "\"");
                return false;
            }
            const AnimatorParameterType type = c.parameters[static_cast<size_t>(cond.parameter)].type;
            // Without a "mode", the parameter's type decides: a numeric one is compared for
            // equality, a bool or trigger must be set.
            std::string modeName = IsNumeric(type) ? "equals" : "if";
            if (condFields.Has("mode") && !condFields.String("mode", modeName)) return false;
            bool known = false;
            for (const NamedMode& m : modes)
                if (m.name == modeName) {
                    cond.mode = m.mode;
                    known = true;
                }
            const bool numericMode = cond.mode != AnimatorConditionMode::If && cond.mode != AnimatorConditionMode::IfNot;
            // The mode must belong to the same family as the parameter. "greater" on a bool gives
            // numericMode true against IsNumeric false and is refused, as is "if" on an int. For
            // an unknown name cond.mode still holds its initial value, so known has to be checked
            // as well.
            if (!known || numericMode != IsNumeric(type)) {
                Log::Error(cwhere + ": mode \"" + modeName + "\" does not apply to parameter \"" + name + "\"");
                return false;
            }
            if (numericMode) {
                auto value = cj.find("value");
                const auto threshold = value == cj.end() ? std::nullopt : JsonRead::Float(*value);
                if (!threshold) {
                    Log::Error(cwhere + ": needs a number \"value\"");
                    return false;
                }
                cond.threshold = *threshold;
            }
            out.conditions.push_back(cond);
        }
    }
    // With neither a condition nor an exit time, nothing would say when to leave the state.
    if (out.conditions.empty() && !out.hasExitTime) {
        Log::Error(where + ": needs conditions or an exit time");
        return false;
    }
    return true;
}

}  // namespace

// Linear search that returns the position in states, or -1. Transitions and defaultState store
// such positions, so states must not be reordered or erased once they are resolved.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// Never returns null: for unusable JSON the result is a controller without states, so callers have
// to check for states, not for a null pointer.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(const Json& json, const std::string& source,
                                                                     const ClipLoader& loadClip) {
    auto c = std::make_shared<AnimatorController>();
    c->source = source;
    if (!json.is_object()) {
        Log::Error(source + ": an animator controller must be a JSON object");
        return c;
    }

    if (auto params = json.find("parameters"); params != json.end() && params->is_array()) {
        for (size_t i = 0; i < params->size(); ++i) {
            const Json& pj = (*params)[i];
            const std::string where = source + ": parameter " + std::to_string(i);
            const JsonFields fields(pj, source, JsonRead::Child("/parameters", i), LogLevel::Error);
            AnimatorParameter p;
            fields.String("name", p.name);
            std::string type = pj.is_object() ? "int" : "";
            if (fields.Has("type") && !fields.String("type", type)) continue;
            // The first of two parameters with the same name wins. A dropped entry leaves no gap:
            // if the second of three is bad, the third gets index 1. That is harmless because
            // conditions find parameters by name, and only after this loop.
            if (p.name.empty() || c->FindParameter(p.name) >= 0) {
                Log::Error(where + ": needs a name of its own");
                continue;
            }
            if (type == "int") p.type = AnimatorParameterType::Int;
            else if (type == "float") p.type = AnimatorParameterType::Float;
            else if (type == "bool") p.type = AnimatorParameterType::Bool;
            else if (type == "trigger") p.type = AnimatorParameterType::Trigger;
            else {
                Log::Error(where + " (" + p.name + "): unknown type \"" + type + "\"");
                continue;
            }
            if (auto d = pj.find("default"); d != pj.end()) {
                // Flags are stored as 1 or 0, so one float field serves every type. An unusable
                // default is logged but the parameter stays, as conditions may need it.
                if (d->is_boolean()) p.defaultValue = d->get<bool>() ? 1.0f : 0.0f;
                else if (const auto number = JsonRead::Float(*d)) p.defaultValue = *number;
                else Log::Error(where + " (" + p.name + "): \"default\" must be a number or a flag");
                // A trigger starts unset, whatever default the file gives.
                if (p.type == AnimatorParameterType::Trigger) p.defaultValue = 0;
            }
            c->parameters.push_back(std::move(p));
        }
    }

    // Points into json, so it is valid only during this call.
    const Json* clipTable = nullptr;
    if (auto clips = json.find("clips"); clips != json.end()) {
        if (clips->is_object()) clipTable = &*clips;
        else Log::Error(source + ": \"clips\" must be an object of named clips");
    }
    // Clips from the table, parsed when a state first names them, so that states naming the same
    // clip share one object.
    std::map<std::string, AnimationClipPtr> namedClips;

    auto states = json.find("states");
    if (states == json.end() || !states->is_array() || states->empty()) {
        Log::Error(source + ": no states");
        return c;
    }
    // Names first, so that transitions may point forward.
    for (size_t i = 0; i < states->size(); ++i) {
        const Json& sj = (*states)[i];
        AnimatorState s;
        JsonFields(sj, source, JsonRead::Child("/states", i), LogLevel::Error).String("name", s.name);
        // A second "Idle" at index 1 becomes "#1", and transitions to "Idle" lead to the first.
        if (s.name.empty() || c->FindState(s.name) >= 0) {
            Log::Error(source + ": state " + std::to_string(i) + ": needs a name of its own");
            s.name = "#" + std::to_string(i);  // kept so indices line up; nothing can name it
        }
        c->states.push_back(std::move(s));
    }
    // Second pass: states[i] here and in the JSON are the same state. The list no longer grows, so
    // the reference s stays valid.
    for (size_t i = 0; i < states->size(); ++i) {
        const Json& sj = (*states)[i];
        AnimatorState& s = c->states[i];
        if (!sj.is_object()) continue;
        const std::string where = source + ": state \"" + s.name + "\"";
        const std::string statePath = JsonRead::Child("/states", i);
        if (auto speed = sj.find("speed"); speed != sj.end()) {
            if (const auto number = JsonRead::Float(*speed)) s.speed = *number;
            else Log::Error(where + ": \"speed\" must be a number");
        }
        if (auto clip = sj.find("clip"); clip != sj.end()) {
            if (clip->is_object()) {
                s.clip = AnimationClip::Parse(*clip, s.name, source, statePath + "/clip");
            } else if (clip->is_string()) {
                const std::string ref = clip->get<std::string>();
                // The controller's own table is asked first, so a name in it hides a clip file
                // with the same path.
                if (clipTable && clipTable->contains(ref)) {
                    auto& cached = namedClips[ref];
                    if (!cached) cached = AnimationClip::Parse((*clipTable)[ref], ref, source, JsonRead::Child("/clips", ref));
                    s.clip = cached;
                } else {
                    // A state whose clip cannot be loaded is kept without one, so transitions into
                    // it still resolve.
                    s.clip = loadClip ? loadClip(ref) : nullptr;
                    if (!s.clip) Log::Error(where + ": clip \"" + ref + "\" is neither in \"clips\" nor a clip file");
                }
            } else {
                Log::Error(where + ": \"clip\" must be a clip object, a clip name or a clip file's path");
            }
        }
        if (auto trs = sj.find("transitions"); trs != sj.end() && trs->is_array()) {
            for (size_t t = 0; t < trs->size(); ++t) {
                AnimatorTransition tr;
                // Rejected transitions are left out and the others keep their file order, which
                // decides which one wins when several could pass.
                if (ReadTransition((*trs)[t], *c, where + ": transition " + std::to_string(t),
                                   JsonRead::Child(statePath + "/transitions", t), tr))
                    s.transitions.push_back(std::move(tr));
            }
        }
    }
    if (auto any = json.find("anyState"); any != json.end() && any->is_array()) {
        for (size_t t = 0; t < any->size(); ++t) {
            AnimatorTransition tr;
            if (ReadTransition((*any)[t], *c, source + ": any-state transition " + std::to_string(t),
                               JsonRead::Child("/anyState", t), tr))
                c->anyState.push_back(std::move(tr));
        }
    }
    if (auto def = json.find("defaultState"); def != json.end()) {
        // Anything but a string counts as unknown, and defaultState then keeps its initial value,
        // as it does without the field.
        const int index = def->is_string() ? c->FindState(def->get<std::string>()) : -1;
        if (index < 0)
            Log::Error(source + ": unknown default state " + JsonRead::Describe(*def) + "; the first state is used");
        else c->defaultState = index;
    }
    return c;
}

}  // namespace Engine
