#pragma once
/// EventSystem: the scene's handle on pointer dispatch. The dispatch itself runs every frame whether or
/// not a scene has one (see UIRuntime); this component carries its settings and answers questions about
/// the pointer, as game code expects of it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class GameObject;

class EventSystem : public Component {
public:
    /// The enabled EventSystem of the current world, or nullptr.
    static EventSystem* Current();

    /// Screen pixels a press must move before it starts a drag (default 10).
    int GetPixelDragThreshold() const { return pixelDragThreshold; }
    void SetPixelDragThreshold(int value) { pixelDragThreshold = value < 0 ? 0 : value; }

    bool IsPointerOverGameObject(int pointerId = -1) const;
    GameObject* RaycastTop(Vector2 screenPoint) const;

    /// Fields: "pixelDragThreshold".
    void Deserialize(const Json& fields, TemplateContext& context) override;

private:
    int pixelDragThreshold = 10;
};

}  // namespace Engine
