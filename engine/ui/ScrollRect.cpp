/*
 * Moves a content rectangle behind a view rectangle in answer to pointer, wheel and code. The drag
 * hooks turn pointer travel into a content position measured from where the drag began, while
 * LateUpdate runs the spring and the glide whenever no drag is on and tells listeners about
 * movement. Nearly every step rests on viewBounds and contentBounds, so UpdateBounds has to run
 * before CalculateOffset or the normalized position is worked out, and again after the content
 * moves. Velocity is shared: LateUpdate samples it during a drag and spends it after release.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/content/Template.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
// Turns a pull past the edge into a shorter visible stretch that keeps the pull's sign and
// approaches viewSize but never reaches it. A pull of 100 in a view of 400 gives 100 * 0.55 / 400
// = 0.1375, then (1 - 1 / 1.1375) * 400, about 48.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring toward target (the game's UI toolkit glides its elastic ends this way).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps the division below finite when elasticity is set to 0; the spring then lands
    // almost at once.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step has passed the target from either side. Landing exactly on it with no
    // speed left prevents the spring from swinging across.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

// Falls back to this object's own rectangle, and is null when that transform is not a rect either,
// so callers check the result.
RectTransform* ScrollRect::GetViewport() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetTransform()->AsRect();
}

// Makes the next LateUpdate record the current state silently instead of reporting everything that
// moved while disabled as a change.
void ScrollRect::OnEnable() { hasPrev = false; }

// Drops the drag as well as the speed: later OnDrag calls are ignored until a new OnBeginDrag, and
// nothing glides on when enabled again.
void ScrollRect::OnDisable() {
    dragging = false;
    velocity = {};
}

Vector2 ScrollRect::LocalPoint(Vector2 screen) const {
    const RectTransform* view = GetViewport();
    return view ? Vector2(view->InverseTransformPoint(Vector3(screen))) : screen;
}

void ScrollRect::UpdateBounds() {
    const RectTransform* view = GetViewport();
    const RectTransform* c = content.Get();
    viewBounds = view ? view->GetRect() : Rect{};
    // Without both rectangles the content bounds are emptied, so no stale ones stay behind.
    if (!c || !view) {
        contentBounds = {};
        return;
    }
    // The content's corners in the view's space, as GetWorldCorners and InverseTransformPoint give them, with
    // each placement worked out once instead of once per corner (and without the depths, which nothing reads).
    const Rect r = c->GetRect();
    const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    const Transform::Affine toWorld = c->LocalToWorld();
    const Transform::Affine toView = view->LocalToWorld().Inverse();
    // The box starts inside out so that the first corner sets all four sides. Taking the extremes
    // of all corners also covers rotated content.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector2& corner : corners) {
        const Vector2 p = toView.Apply(toWorld.Apply(corner));
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    // Content smaller than the view is treated as view-sized around its pivot, so it cannot wander inside.
    float w = x1 - x0, h = y1 - y0;
    float cx = x0, cy = y0;
    const Vector2 pivot = c->Pivot();
    // Content 300 wide in a view of 400 with pivot.x 0.5 starts 50 further left and counts as 400
    // wide. With pivot.x 0 all the extra room goes to the right.
    if (w < viewBounds.width) {
        cx -= (viewBounds.width - w) * pivot.x;
        w = viewBounds.width;
    }
    if (h < viewBounds.height) {
        cy -= (viewBounds.height - h) * pivot.y;
        h = viewBounds.height;
    }
    contentBounds = {cx, cy, w, h};
}

// Gives the correction that would bring the content back over the view if it first moved by delta;
// zero means no gap. With the view at 0..400 and content at 0..1000, a delta of 50 leaves a gap on
// the left and gives -50, while a delta of -650 puts the right end at 350 and gives 50. Axes that
// do not scroll stay 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
        const float cMin = (axis == 0 ? contentBounds.xMin() : contentBounds.yMin()) + Axis(delta, axis);
        const float cMax = (axis == 0 ? contentBounds.xMax() : contentBounds.yMax()) + Axis(delta, axis);
        const float vMin = axis == 0 ? viewBounds.xMin() : viewBounds.yMin();
        const float vMax = axis == 0 ? viewBounds.xMax() : viewBounds.yMax();
        // The small tolerance keeps rounding noise from counting as a gap, which would wake the
        // spring each frame.
        if (cMin > vMin + 0.001f) Axis(offset, axis) = vMin - cMin;
        else if (cMax < vMax - 0.001f) Axis(offset, axis) = vMax - cMax;
    }
    return offset;
}

// Holds a locked axis at its present value, whatever the caller computed, and refreshes the bounds
// after a real move so that later steps in the same frame see the new place.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vector2 current = c->AnchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (!(position == current)) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

bool ScrollRect::ActiveForDrag(const PointerEventData&) const { return IsActiveAndEnabled() && content; }

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (!ActiveForDrag(eventData)) return;
    // A press stops a running glide before any drag begins. An elastic pull back to the edge still
    // goes on, since dragging is not yet set.
    velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!ActiveForDrag(eventData)) return;
    UpdateBounds();
    // From the press, not from where the drag threshold was passed, so the content stays under the finger.
    pointerStartLocal = LocalPoint(eventData.pressPosition);
    // The content may be used without a check here because ActiveForDrag has already required it.
    contentStartPosition = content->AnchoredPosition();
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging || !ActiveForDrag(eventData)) return;
    UpdateBounds();
    const Vector2 pointerDelta = LocalPoint(eventData.position) - pointerStartLocal;
    // Worked out from the start of the drag rather than added to the last position, so the rubber
    // stretch does not build up from event to event.
    Vector2 position = contentStartPosition + pointerDelta;
    // The bounds describe where the content is now, so the offset is asked for the step from there
    // to the wanted position.
    const Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    position += offset;
    // The position now sits exactly at the edge, and part of the pull is given back. Pulled 100
    // too far in a view 400 wide, offset.x is -100, its rubber value about -48, and the content
    // ends 48 past the edge. Clamped content stays at the edge.
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds.height);
    }
    SetContentAnchoredPosition(position);
}

// The velocity is kept, so the next LateUpdate carries on with the glide or the spring.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging = false; }

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || !content) return;
    UpdateBounds();
    // Wheel away from the user shows what is above: the content moves down.
    Vector2 delta{eventData.scrollDelta.x, -eventData.scrollDelta.y};
    // A view that scrolls one way takes the stronger of the two wheel axes, so a sideways wheel
    // also moves a vertical list.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    } else if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->AnchoredPosition() + delta * scrollSensitivity;
    // Elastic content may overshoot here; LateUpdate then springs it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
    SetContentAnchoredPosition(position);
}

// The share of the hidden length that lies before the view's start. Content 1000 wide in a view of
// 400 hides 600; with its left edge 150 before the view's, the result is 0.25. Elastic overshoot
// gives values below 0 or above 1.
Vector2 ScrollRect::GetNormalizedPosition() {
    UpdateBounds();
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        const float cSize = axis == 0 ? contentBounds.width : contentBounds.height;
        const float vSize = axis == 0 ? viewBounds.width : viewBounds.height;
        const float cMin = axis == 0 ? contentBounds.xMin() : contentBounds.yMin();
        const float vMin = axis == 0 ? viewBounds.xMin() : viewBounds.yMin();
        const float hidden = cSize - vSize;
        // With nothing hidden there is nothing to divide by, so the answer is one end or the
        // other.
        if (hidden <= 0.001f) Axis(out, axis) = cMin > vMin + 0.001f ? 1.0f : 0.0f;
        else Axis(out, axis) = (vMin - cMin) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

// Reverses GetNormalizedPosition for one axis: with 600 hidden, 0.25 places the content's start
// 150 before the view's. The value is not clamped, and the horizontal and vertical flags are not
// consulted.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    const float cSize = axis == 0 ? contentBounds.width : contentBounds.height;
    const float vSize = axis == 0 ? viewBounds.width : viewBounds.height;
    const float cMin = axis == 0 ? contentBounds.xMin() : contentBounds.yMin();
    const float vMin = axis == 0 ? viewBounds.xMin() : viewBounds.yMin();
    const float hidden = cSize - vSize;
    const float targetMin = vMin - value * hidden;
    Vector2 anchored = c->AnchoredPosition();
    const float next = Axis(anchored, axis) + targetMin - cMin;
    // Differences up to 0.01 are ignored. A real jump also clears this axis's velocity, or an old
    // glide would carry the content away from the requested place.
    if (std::fabs(Axis(anchored, axis) - next) > 0.01f) {
        Axis(anchored, axis) = next;
        c->SetAnchoredPosition(anchored);
        Axis(velocity, axis) = 0;
        UpdateBounds();
    }
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    const float dt = World::Current().GetClock().UnscaledDeltaTime();
    const Vector2 offset = CalculateOffset({});
    // The spring and the glide rest during a drag, when the pointer owns the position, and when
    // there is neither a gap nor speed.
    if (!dragging && dt > 0 && (!(offset == Vector2{}) || !(velocity == Vector2{}))) {
        Vector2 position = c->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // The spring works per axis, so one axis can return to its edge while the other still
            // glides.
            if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
                float speed = Axis(velocity, axis);
                Axis(position, axis) = SmoothDamp(Axis(position, axis), Axis(position, axis) + Axis(offset, axis), speed,
                                                  elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                Axis(velocity, axis) = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
                // speed of 1000 falls to about 967 after 1/60 second and to 135 after a full
                // second.
                Axis(velocity, axis) *= std::pow(decelerationRate, dt);
                // The decay alone would never reach zero, so speeds below 1 are cut off.
                if (std::fabs(Axis(velocity, axis)) < 1) Axis(velocity, axis) = 0;
                Axis(position, axis) += Axis(velocity, axis) * dt;
            } else {
                Axis(velocity, axis) = 0;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->AnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging && inertia && dt > 0) {
        // Compares with the position stored last frame, so this must run before prevPosition is
        // updated below. The blend smooths uneven pointer events: a 1/60 second frame takes about
        // a sixth of the new speed, and frames of 0.1 second or longer take all of it.
        const Vector2 newVelocity = (c->AnchoredPosition() - prevPosition) / dt;
        velocity = Vector2::Lerp(velocity, newVelocity, std::min(1.0f, dt * 10));
    }
    // A resized view or content counts as a change too, since it alters the normalized position
    // even when the content stays put.
    if (!hasPrev || !(viewBounds == prevViewBounds) || !(contentBounds == prevContentBounds) ||
        !(c->AnchoredPosition() == prevPosition)) {
        const bool first = !hasPrev;
        // Stored before listeners run, so a move made by a listener differs from these values and
        // is reported next frame.
        prevViewBounds = viewBounds;
        prevContentBounds = contentBounds;
        prevPosition = c->AnchoredPosition();
        hasPrev = true;
        if (!first) onValueChanged.Invoke(GetNormalizedPosition());
    }
}

void ScrollRect::Deserialize(const Json& fields, TemplateContext& context) {
    Component::Deserialize(fields, context);
    auto rectAt = [&](const char* key, Ref<RectTransform>& out) {
        // A missing key or an object that is not found leaves the reference as it was; an object
        // without a rect clears it and warns.
        if (auto it = fields.find(key); it != fields.end() && it->is_string())
            if (GameObject* go = context.FindObject(it->get<std::string>())) {
                out = go->GetTransform()->AsRect();
                if (!out) context.Warn(std::string("ScrollRect ") + key + " is not a rect");
            }
    };
    rectAt("content", content);
    rectAt("viewport", viewport);
    if (auto it = fields.find("horizontal"); it != fields.end() && it->is_boolean()) horizontal = it->get<bool>();
    if (auto it = fields.find("vertical"); it != fields.end() && it->is_boolean()) vertical = it->get<bool>();
    if (auto it = fields.find("movementType"); it != fields.end() && it->is_string()) {
        const std::string m = it->get<std::string>();
        if (m == "Unrestricted") movementType = MovementType::Unrestricted;
        else if (m == "Elastic") movementType = MovementType::Elastic;
        else if (m == "Clamped") movementType = MovementType::Clamped;
        else context.Warn("ScrollRect movementType \"" + m + "\" unknown");
    }
    if (auto it = fields.find("elasticity"); it != fields.end() && it->is_number()) elasticity = it->get<float>();
    if (auto it = fields.find("inertia"); it != fields.end() && it->is_boolean()) inertia = it->get<bool>();
    if (auto it = fields.find("decelerationRate"); it != fields.end() && it->is_number())
        decelerationRate = it->get<float>();
    if (auto it = fields.find("scrollSensitivity"); it != fields.end() && it->is_number())
        scrollSensitivity = it->get<float>();
}

}  // namespace Engine
