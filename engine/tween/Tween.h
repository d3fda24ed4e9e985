#pragma once
/// Tweens: a value of a scene object driven from where it is to a target over time by an ease, and sequences of
/// them. Driven by the frame clock in FramePhase::Animation, so a fixed clock makes them exact in tests.
///
///   Tween::LocalMove(transform, {0, 2, 0}, 0.3f).SetEase(Ease::OutQuint).OnComplete([this] { Done(); });
///   Sequence::Create().Append(Tween::LocalMoveY(t, y + 0.3f, 0.1f)).Append(Tween::LocalMoveY(t, y, 0.1f));
///
/// Rules every tween follows:
/// - It starts in the frame it is made: the start value is read when its delay has run out (so a chain of
///   moves each starts where the last one ended), and it reaches its end in the first frame whose clock time is
///   at least its start time plus delay and duration, like Wait::Seconds of a routine started at that moment.
/// - It dies with its target: once the target's end-of-frame destruction has run it is killed silently (no
///   completion callback). A sequence dies when any of its tweens' targets does.
/// - The default ease is OutQuad, a gentle stop that suits most UI motion; set Ease::Linear for constant speed.
/// - A finished tween is killed unless SetAutoKill(false); a killed tween ignores every call on it.
/// - Tweens inside a sequence are driven by the sequence; control calls (Pause, Kill...) on them are ignored.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace Engine {

class Transform;
class RectTransform;
class Graphic;
class Text;
class SpriteRenderer;
class CanvasGroup;
class Camera;

enum class LoopType {
    Restart,  ///< every loop runs start to end
    Yoyo,     ///< every other loop runs back from end to start
};

namespace detail {
class TweenCore;
struct TweenAccess;
}

/// What tweens and sequences share: the control calls and the state queries. Holds the tween by a shared
/// handle; an empty handle (default-made) answers inactive and ignores every call.
class TweenBase {
public:
    TweenBase() = default;

    /// Alive: not killed, not finished with auto-kill, and its target still exists.
    bool IsActive() const;
    /// Active, not paused and not yet complete.
    bool IsPlaying() const;
    bool IsComplete() const;
    /// Seconds of one loop (for a sequence: its whole timeline).
    float Duration() const;
    /// Seconds run so far, delay and loops included.
    float Elapsed() const;
    /// Loops finished so far.
    int CompletedLoops() const;

    void Pause();
    /// Resumes a paused tween (no effect on a finished one).
    void Play();
    /// Kills at once; with complete, jumps to the end first (and its completion callback runs).
    void Kill(bool complete = false);
    /// Jumps to the end: end values, completion callback, then killed unless auto-kill is off. No effect on a
    /// tween that loops forever.
    void Complete();
    /// Back to the start values and running from the start again (delay included). Not for killed tweens.
    void Restart();
    /// Back to the start values and paused there.
    void Rewind();

    bool operator==(const TweenBase& other) const { return core == other.core; }

    /// Kills every top-level tween whose target is this object (with complete: completed first).
    static int KillAll(const Object* target, bool complete = false);
    /// Top-level tweens alive in the current world.
    static int ActiveCount();

protected:
    explicit TweenBase(std::shared_ptr<detail::TweenCore> c) : core(std::move(c)) {}
    friend class Sequence;
    friend struct detail::TweenAccess;
    std::shared_ptr<detail::TweenCore> core;

    void SetEaseImpl(Ease ease);
    void SetDelayImpl(float seconds);
    void SetLoopsImpl(int loops, LoopType type);
    void SetAutoKillImpl(bool autoKill);
    void SetUnscaledImpl(bool unscaled);
    void SetTimeScaleImpl(float scale);
    void SetLinkImpl(const Object* object);
    void OnCompleteImpl(std::function<void()> callback);
    void OnStepCompleteImpl(std::function<void()> callback);
    void OnUpdateImpl(std::function<void()> callback);
};

/// The fluent settings, returning the concrete handle so that chains keep their type.
template <class Self>
class TweenSettings : public TweenBase {
public:
    using TweenBase::TweenBase;

    Self& SetEase(Ease ease) { SetEaseImpl(ease); return self(); }
    /// Seconds before it starts (and reads its start value).
    Self& SetDelay(float seconds) { SetDelayImpl(seconds); return self(); }
    /// loops: how many times it runs (1: once; -1: forever).
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) { SetLoopsImpl(loops, type); return self(); }
    Self& SetAutoKill(bool autoKill) { SetAutoKillImpl(autoKill); return self(); }
    /// Runs on the unscaled clock (keeps moving while the game's time scale is 0).
    Self& SetUnscaled(bool unscaled = true) { SetUnscaledImpl(unscaled); return self(); }
    /// Speed multiplier of this tween alone.
    Self& SetTimeScale(float scale) { SetTimeScaleImpl(scale); return self(); }
    /// Ties its life to one more object: it dies with that one too.
    Self& SetLink(const Object* object) { SetLinkImpl(object); return self(); }
    /// Runs once when it reaches its end (not when killed, nor when its target dies).
    Self& OnComplete(std::function<void()> callback) { OnCompleteImpl(std::move(callback)); return self(); }
    /// Runs at the end of every loop.
    Self& OnStepComplete(std::function<void()> callback) { OnStepCompleteImpl(std::move(callback)); return self(); }
    /// Runs every frame in which it moved.
    Self& OnUpdate(std::function<void()> callback) { OnUpdateImpl(std::move(callback)); return self(); }

private:
    Self& self() { return static_cast<Self&>(*this); }
};

/// One value driven from a start to an end.
class Tween : public TweenSettings<Tween> {
public:
    Tween() = default;

    /// Starts from the given end value and goes to the value the target has now (set at once, so there is no
    /// frame at the old value).
    Tween& From();
    /// The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);

    // ---- transforms (positions in world units, or design pixels under a canvas) ------------------------
    static Tween Move(Transform* target, Vector3 to, float duration);
    static Tween MoveX(Transform* target, float to, float duration);
    static Tween MoveY(Transform* target, float to, float duration);
    static Tween LocalMove(Transform* target, Vector3 to, float duration);
    static Tween LocalMoveX(Transform* target, float to, float duration);
    static Tween LocalMoveY(Transform* target, float to, float duration);
    static Tween AnchorPos(RectTransform* target, Vector2 to, float duration);
    static Tween AnchorPosX(RectTransform* target, float to, float duration);
    static Tween AnchorPosY(RectTransform* target, float to, float duration);
    static Tween Scale(Transform* target, Vector3 to, float duration);
    static Tween Scale(Transform* target, float to, float duration);
    /// Local z rotation in degrees, straight from the current angle (no wrapping to the short way round).
    static Tween LocalRotate(Transform* target, float degrees, float duration);
    static Tween Rotate(Transform* target, float degrees, float duration);

    /// Shakes the local position around where it is and comes back there: `vibrato` swings over `duration`,
    /// each at up to `strength` units; a swing turns back by 180 degrees give or take up to `randomness`
    /// degrees; with fadeOut the swings shrink to nothing. Its ease is Linear unless set.
    static Tween ShakePosition(Transform* target, float duration, float strength = 1, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween ShakePosition(Transform* target, float duration, Vector2 strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    /// The camera's position shake (its object's transform).
    static Tween ShakePosition(Camera* camera, float duration, float strength = 1, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);

    // ---- colours and opacity (Image and Text are Graphics) --------------------------------------------------
    static Tween Fade(CanvasGroup* target, float alpha, float duration);
    static Tween Fade(Graphic* target, float alpha, float duration);
    static Tween Fade(SpriteRenderer* target, float alpha, float duration);
    static Tween ColorTo(Graphic* target, Color to, float duration);
    static Tween ColorTo(SpriteRenderer* target, Color to, float duration);
    /// A label's letter spacing (hundredths of an em).
    static Tween LetterSpacing(Text* target, float to, float duration);

    // ---- anything with a getter and a setter (letter spacing, a gauge's fill...) -------------------------
    /// @warning The getter and setter are only called while `link` lives; with a null link nothing guards
    /// what they capture, so they must stay valid until the tween ends.
    static Tween To(const Object* link, std::function<float()> getter, std::function<void(float)> setter,
                    float to, float duration);
    static Tween To(const Object* link, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                    Vector2 to, float duration);
    static Tween To(const Object* link, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    Vector3 to, float duration);
    static Tween To(const Object* link, std::function<Color()> getter, std::function<void(Color)> setter,
                    Color to, float duration);

private:
    explicit Tween(std::shared_ptr<detail::TweenCore> c) : TweenSettings<Tween>(std::move(c)) {}
    friend struct detail::TweenAccess;
};

/// A timeline of tweens, pauses and callbacks, itself a tween (loops, pause, kill, completion).
/// Build it in the frame it is made; once it has run a while it takes no more parts.
class Sequence : public TweenSettings<Sequence> {
public:
    Sequence() = default;
    static Sequence Create();

    /// After everything so far.
    Sequence& Append(const TweenBase& tween);
    /// At the same start as the part added last.
    Sequence& Join(const TweenBase& tween);
    /// At a given time from the start.
    Sequence& Insert(float atSeconds, const TweenBase& tween);
    /// Before everything so far (which moves back by the part's length).
    Sequence& Prepend(const TweenBase& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    explicit Sequence(std::shared_ptr<detail::TweenCore> c) : TweenSettings<Sequence>(std::move(c)) {}
    friend struct detail::TweenAccess;
};

}  // namespace Engine
