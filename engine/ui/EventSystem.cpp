/*
 * Answers pointer questions by passing them to the UIRuntime of this object's world; the component
 * keeps no pointer state itself.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/World.h"
#include "engine/ui/UIRuntime.h"

namespace Engine {

EventSystem* EventSystem::Current() {
    if (!World::HasCurrent()) return nullptr;
    return World::Current().FindObjectOfType<EventSystem>();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    UIRuntime* runtime = UIRuntime::Find(GetGameObject()->GetWorld());
    // A world for which Find returns no runtime answers false.
    return runtime && runtime->IsPointerOverGameObject(pointerId);
}

GameObject* EventSystem::RaycastTop(Vector2 screenPoint) const {
    return UIRuntime::For(GetGameObject()->GetWorld()).Raycast(screenPoint);
}

void EventSystem::Deserialize(const Json& fields, TemplateContext& context) {
    Component::Deserialize(fields, context);
    // A threshold written as 7.5 is not an integer and is ignored; -3 becomes 0 in the setter.
    if (auto it = fields.find("pixelDragThreshold"); it != fields.end() && it->is_number_integer())
        SetPixelDragThreshold(it->get<int>());
}

}  // namespace Engine
