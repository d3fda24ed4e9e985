#pragma once
/// CanvasGroup: fades a whole UI subtree (alpha multiplies down the hierarchy) and switches its
/// interaction: a non-interactable group disables its selectables, a group that does not block raycasts
/// lets the pointer through to what lies below.
#include "engine/core/Component.h"

namespace Engine {

class GameObject;

class CanvasGroup : public Component {
public:
    float GetAlpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value < 0 ? 0 : (value > 1 ? 1 : value); }
    bool GetInteractable() const { return interactable; }
    void SetInteractable(bool value);
    bool GetBlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value);
    /// Stops the walk up the hierarchy: groups above this one no longer apply below it.
    bool GetIgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

    /// Product of the alphas of the enabled groups on object and its parents.
    static float EffectiveAlpha(const GameObject* object);
    /// False when an enabled group on object or a parent is not interactable.
    static bool AllowsInteraction(const GameObject* object);
    /// False when an enabled group on object or a parent does not block raycasts.
    static bool AllowsRaycast(const GameObject* object);

    /// Fields: "alpha", "interactable", "blocksRaycasts", "ignoreParentGroups".
    void Deserialize(const Json& fields, TemplateContext& context) override;

private:
    // Selectables keep the groups' verdict until the world's hierarchy count moves (the alpha is not cached).
    void NoteChange();

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace Engine
