/*
 * Carries a component's requests to the world through its GameObject: enabling, routines and the
 * default field read, while named messages stay in a list of its own. The GameObject pointer is
 * null until GameObject::Attach sets it. SetEnabled and IsActiveAndEnabled allow for that, but
 * Name and the routine calls need an attached component.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::GetTransform() const { return gameObject ? gameObject->GetTransform() : nullptr; }

const std::string& Component::Name() const { return gameObject->Name(); }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    // Stored before the world is told, so whatever OnEnabledChanged runs already sees the new
    // state.
    enabled = value;
    if (gameObject) {
        gameObject->NoteLayoutChange();
        gameObject->GetWorld().OnEnabledChanged(this);
    }
}

bool Component::IsActiveAndEnabled() const { return enabled && gameObject && gameObject->ActiveInHierarchy(); }

RoutineId Component::StartRoutine(Routine routine) {
    if (!gameObject->ActiveInHierarchy() || !enabled || IsDoomed()) {
        Log::Warning("Routine not started: " + gameObject->Name() + " is inactive, disabled or destroyed");
        return 0;
    }
    return gameObject->GetWorld().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    if (id != 0) gameObject->GetWorld().Routines().Stop(id);
}

void Component::StopAllRoutines() { gameObject->GetWorld().Routines().StopAll(*this); }

void Component::Deserialize(const Json& fields, TemplateContext&) {
    // Writes the flag without SetEnabled, so the world gets no change notice; a missing or
    // non-boolean value keeps the current setting.
    if (auto it = fields.find("enabled"); it != fields.end() && it->is_boolean()) enabled = it->get<bool>();
}

void Component::BindMessage(std::string message, std::function<void()> callback) {
    messages.emplace_back(std::move(message), std::move(callback));
}

bool Component::InvokeMessage(std::string_view message) {
    bool any = false;
    // Indexed, with the size read afresh each pass: a callback that binds more may reallocate the
    // vector, and a matching new entry still runs in this call.
    for (size_t i = 0; i < messages.size(); ++i) {
        if (messages[i].first != message) continue;
        auto callback = messages[i].second;  // copy: the callback may bind more
        callback();
        any = true;
    }
    return any;
}

}  // namespace Engine
