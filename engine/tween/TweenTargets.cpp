// The tween factories for transforms, rectangles, shakes and plain values.
#include <cmath>
#include <random>

#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

namespace Engine {

using detail::MakeValue;
using detail::TweenAccess;

namespace {

// Common path of the transform and rectangle factories. The target goes along as the link while
// the callers' lambdas hold the same object as a raw pointer, so both must name one object; a
// lambda reaching for another would have no link watching it.
template <class T>
Tween Value(const Object* target, std::function<T()> get, std::function<void(T)> set, T to, float duration) {
    return TweenAccess::Wrap(MakeValue<T>(target, true, std::move(get), std::move(set), to, duration));
}

/// Swings around the local position where the shake starts, then back there.
class ShakeCore final : public detail::TweenCore {
public:
    Transform* target = nullptr;  // only touched while the link says it lives
    Vector2 strength;
    int vibrato = 10;
    float randomness = 90;
    bool fadeOut = true;
    uint64_t seed = 0;
    Vector3 origin;
    std::vector<Vector2> points;  // origin offsets: 0, the swings, 0

    // Builds the whole path once, from the position the target has now; Apply then only reads it.
    // The default vibrato of 10 gives 12 points: a zero, ten swings and a closing zero.
    void Capture() override {
        origin = target->GetLocalPosition();
        // Seeding the generator anew makes a repeated capture with the same seed and settings give
        // the same swings.
        std::mt19937_64 rng(seed);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        // At least one swing, so that the division by n below holds and points has three entries
        // even for a vibrato of zero or less.
        const int n = std::max(1, vibrato);
        points.assign(1, Vector2{});
        float angle = unit(rng) * 360.0f;
        for (int i = 0; i < n; ++i) {
            // Each swing points roughly opposite to the last, off by at most randomness degrees
            // either way: with 90 the turn lies between 90 and 270 degrees, with 0 the shake stays
            // on one line.
            if (i > 0) angle += 180.0f + (unit(rng) * 2 - 1) * randomness;
            // Fading shrinks the swings evenly: with n = 10 the sizes run 1, 0.9, down to 0.1, so
            // the last swing is small but not zero.
            const float size = fadeOut ? static_cast<float>(n - i) / static_cast<float>(n) : 1.0f;
            const float rad = angle * Mathf::Deg2Rad;
            points.push_back({std::cos(rad) * strength.x * size, std::sin(rad) * strength.y * size});
        }
        // The closing zero offset is what brings the target back to its origin at the end.
        points.emplace_back();
    }
    // Maps progress onto the path. With 12 points there are 11 segments, so 0.5 gives x = 5.5,
    // halfway between points[5] and points[6].
    void Apply(float eased) override {
        const float segments = static_cast<float>(points.size() - 1);
        // The clamp keeps an ease that overshoots 0 or 1 from indexing outside the points.
        const float x = Mathf::Clamp01(eased) * segments;
        // At progress 1, x equals the segment count and i + 1 would run past the end; the limit
        // picks the last segment, whose fraction is then 1.
        const size_t i = std::min(static_cast<size_t>(x), points.size() - 2);
        const Vector2 offset = Vector2::Lerp(points[i], points[i + 1], x - static_cast<float>(i));
        // Written from the stored origin rather than added to the current position, so offsets do
        // not pile up; other writes to the local position during the shake are overwritten.
        target->SetLocalPosition({origin.x + offset.x, origin.y + offset.y, origin.z});
    }
};

}  // namespace

Tween Tween::Move(Transform* t, Vector3 to, float duration) {
    return Value<Vector3>(t, [t] { return t->GetPosition(); }, [t](Vector3 v) { t->SetPosition(v); }, to, duration);
}

Tween Tween::MoveX(Transform* t, float to, float duration) {
    return Value<float>(
        t, [t] { return t->GetPosition().x; },
        [t](float v) {
            // The position is read again on each write and only x replaced, so that another tween
            // or script may move y and z meanwhile.
            Vector3 p = t->GetPosition();
            p.x = v;
            t->SetPosition(p);
        },
        to, duration);
}

Tween Tween::MoveY(Transform* t, float to, float duration) {
    return Value<float>(
        t, [t] { return t->GetPosition().y; },
        [t](float v) {
            Vector3 p = t->GetPosition();
            p.y = v;
            t->SetPosition(p);
        },
        to, duration);
}

Tween Tween::LocalMove(Transform* t, Vector3 to, float duration) {
    return Value<Vector3>(t, [t] { return t->GetLocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, to,
                          duration);
}

Tween Tween::LocalMoveX(Transform* t, float to, float duration) {
    return Value<float>(
        t, [t] { return t->GetLocalPosition().x; },
        [t](float v) {
            Vector3 p = t->GetLocalPosition();
            p.x = v;
            t->SetLocalPosition(p);
        },
        to, duration);
}

Tween Tween::LocalMoveY(Transform* t, float to, float duration) {
    return Value<float>(
        t, [t] { return t->GetLocalPosition().y; },
        [t](float v) {
            // As with x, the fresh read lets a LocalMoveX run on the same transform without either
            // undoing the other.
            Vector3 p = t->GetLocalPosition();
            p.y = v;
            t->SetLocalPosition(p);
        },
        to, duration);
}

Tween Tween::AnchorPos(RectTransform* t, Vector2 to, float duration) {
    return Value<Vector2>(t, [t] { return t->AnchoredPosition(); }, [t](Vector2 v) { t->SetAnchoredPosition(v); }, to,
                          duration);
}

Tween Tween::AnchorPosX(RectTransform* t, float to, float duration) {
    return Value<float>(
        t, [t] { return t->AnchoredPosition().x; },
        [t](float v) { t->SetAnchoredPosition({v, t->AnchoredPosition().y}); }, to, duration);
}

Tween Tween::AnchorPosY(RectTransform* t, float to, float duration) {
    return Value<float>(
        t, [t] { return t->AnchoredPosition().y; },
        [t](float v) { t->SetAnchoredPosition({t->AnchoredPosition().x, v}); }, to, duration);
}

Tween Tween::Scale(Transform* t, Vector3 to, float duration) {
    return Value<Vector3>(t, [t] { return t->GetLocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, to,
                          duration);
}

Tween Tween::Scale(Transform* t, float to, float duration) { return Scale(t, Vector3{to, to, to}, duration); }

// The angle is tweened as a plain number of degrees; nothing here chooses the shorter way round.
Tween Tween::LocalRotate(Transform* t, float degrees, float duration) {
    return Value<float>(t, [t] { return t->GetLocalRotation(); }, [t](float v) { t->SetLocalRotation(v); }, degrees,
                        duration);
}

Tween Tween::Rotate(Transform* t, float degrees, float duration) {
    return Value<float>(t, [t] { return t->GetRotation(); }, [t](float v) { t->SetRotation(v); }, degrees, duration);
}

Tween Tween::ShakePosition(Transform* target, float duration, float strength, int vibrato, float randomness,
                           bool fadeOut) {
    return ShakePosition(target, duration, Vector2{strength, strength}, vibrato, randomness, fadeOut);
}

Tween Tween::ShakePosition(Transform* target, float duration, Vector2 strength, int vibrato, float randomness,
                           bool fadeOut) {
    auto core = std::make_shared<ShakeCore>();
    core->target = target;
    core->strength = strength;
    core->vibrato = vibrato;
    core->randomness = randomness;
    core->fadeOut = fadeOut;
    // A linear ease gives each path segment an equal share of the time.
    core->ease = Ease::Linear;
    detail::Launch(core, target, true, duration);
    // The seed is assigned only after Launch, and Capture reads it, so the capture has to come
    // later than this line. A core already killed by then takes no seed from the runner.
    if (!core->killed) core->seed = detail::TweenRunner::Current().NextShakeSeed();
    return TweenAccess::Wrap(core);
}

// The caller's functions do the reading and writing. Nothing ties what they capture to link, so
// the caller must pass a link that lives no longer than the captured objects.
Tween Tween::To(const Object* link, std::function<float()> getter, std::function<void(float)> setter, float to,
                float duration) {
    return TweenAccess::Wrap(MakeValue<float>(link, false, std::move(getter), std::move(setter), to, duration));
}

Tween Tween::To(const Object* link, std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to,
                float duration) {
    return TweenAccess::Wrap(MakeValue<Vector2>(link, false, std::move(getter), std::move(setter), to, duration));
}

Tween Tween::To(const Object* link, std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                float duration) {
    return TweenAccess::Wrap(MakeValue<Vector3>(link, false, std::move(getter), std::move(setter), to, duration));
}

Tween Tween::To(const Object* link, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                float duration) {
    return TweenAccess::Wrap(MakeValue<Color>(link, false, std::move(getter), std::move(setter), to, duration));
}

}  // namespace Engine
