#pragma once
/// ScrollRect: a scroll view. Dragging inside it moves its content (a RectTransform, usually a child of the
/// viewport) horizontally and/or vertically; after release the content glides (inertia) and, when elastic,
/// springs back inside the view; clamped content never leaves it; unrestricted content goes anywhere.
/// The drag hooks are virtual so that a subclass (the aiming pad) can extend them; call the base first.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"

namespace Engine {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* GetContent() const { return content.Get(); }
    void SetContent(RectTransform* value) { content = value; }
    /// The visible area; this object's own rectangle when unset.
    RectTransform* GetViewport() const;
    void SetViewport(RectTransform* value) { viewport = value; }
    bool GetHorizontal() const { return horizontal; }
    void SetHorizontal(bool value) { horizontal = value; }
    bool GetVertical() const { return vertical; }
    void SetVertical(bool value) { vertical = value; }
    MovementType GetMovementType() const { return movementType; }
    void SetMovementType(MovementType value) { movementType = value; }
    /// Seconds the elastic spring takes to settle (roughly).
    float GetElasticity() const { return elasticity; }
    void SetElasticity(float value) { elasticity = value; }
    bool GetInertia() const { return inertia; }
    void SetInertia(bool value) { inertia = value; }
    /// Fraction of the velocity kept after one second.
    float GetDecelerationRate() const { return decelerationRate; }
    void SetDecelerationRate(float value) { decelerationRate = value; }
    Vector2 GetVelocity() const { return velocity; }
    void SetVelocity(Vector2 value) { velocity = value; }
    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return dragging; }

    /// (0, 0): content at its left/bottom end; (1, 1): at its right/top end.
    Vector2 GetNormalizedPosition();
    void SetNormalizedPosition(Vector2 value);
    float GetHorizontalNormalizedPosition() { return GetNormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float GetVerticalNormalizedPosition() { return GetNormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    void SetNormalizedPosition(float value, int axis);

    /// Called with the normalized position whenever the content moved (checked once a frame).
    Signal<Vector2>& OnValueChanged() { return onValueChanged; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    /// Mouse wheel: moves the content by scrollSensitivity design pixels per notch.
    void OnScroll(PointerEventData& eventData) override;
    float GetScrollSensitivity() const { return scrollSensitivity; }
    void SetScrollSensitivity(float value) { scrollSensitivity = value; }

    /// Fields: "content", "viewport" (paths in the template), "horizontal", "vertical", "movementType"
    /// ("Unrestricted"|"Elastic"|"Clamped"), "elasticity", "inertia", "decelerationRate", "scrollSensitivity".
    void Deserialize(const Json& fields, TemplateContext& context) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    /// Content bounds and view bounds in the viewport's local space.
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);

    Rect viewBounds;
    Rect contentBounds;

private:
    bool ActiveForDrag(const PointerEventData& eventData) const;
    Vector2 LocalPoint(Vector2 screen) const;

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 40;
    Signal<Vector2> onValueChanged;

    Vector2 velocity;
    bool dragging = false;
    Vector2 pointerStartLocal;
    Vector2 contentStartPosition;
    Vector2 prevPosition;
    Rect prevViewBounds, prevContentBounds;
    bool hasPrev = false;
};

}  // namespace Engine
