// The tween factories for what is drawn: opacity, colours, and the camera.
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Engine {

using detail::MakeValue;
using detail::TweenAccess;

namespace {

// Passes required as true, so a null target gives a tween that is already killed, with a warning,
// and neither function is called. That is why the factories below capture their pointer without
// testing it.
template <class T>
Tween Value(const Object* target, std::function<T()> get, std::function<void(T)> set, T to, float duration) {
    return TweenAccess::Wrap(MakeValue<T>(target, true, std::move(get), std::move(set), to, duration));
}

}  // namespace

Tween Tween::ShakePosition(Camera* camera, float duration, float strength, int vibrato, float randomness,
                           bool fadeOut) {
    // The null check only guards the GetTransform call; a null camera goes on as a null target.
    return ShakePosition(camera ? camera->GetTransform() : nullptr, duration, strength, vibrato, randomness, fadeOut);
}

Tween Tween::Fade(CanvasGroup* g, float alpha, float duration) {
    // The start alpha is read when the delay has run out, not here. From 1 to 0, an eased fraction
    // of 0.75 sets 0.25.
    return Value<float>(g, [g] { return g->GetAlpha(); }, [g](float v) { g->SetAlpha(v); }, alpha, duration);
}

Tween Tween::Fade(Graphic* g, float alpha, float duration) {
    return Value<float>(g, [g] { return g->GetAlpha(); }, [g](float v) { g->SetAlpha(v); }, alpha, duration);
}

Tween Tween::Fade(SpriteRenderer* r, float alpha, float duration) {
    return Value<float>(
        r, [r] { return r->GetColor().a; },
        [r](float v) {
            // Reads the colour afresh on each step, so red, green and blue changed meanwhile are
            // kept.
            Color c = r->GetColor();
            c.a = v;
            r->SetColor(c);
        },
        alpha, duration);
}

Tween Tween::ColorTo(Graphic* g, Color to, float duration) {
    return Value<Color>(g, [g] { return g->GetColor(); }, [g](Color v) { g->SetColor(v); }, to, duration);
}

Tween Tween::ColorTo(SpriteRenderer* r, Color to, float duration) {
    // Writes alpha too: with a Fade on the same renderer, whichever steps later in a frame decides
    // the alpha.
    return Value<Color>(r, [r] { return r->GetColor(); }, [r](Color v) { r->SetColor(v); }, to, duration);
}

Tween Tween::LetterSpacing(Text* t, float to, float duration) {
    return Value<float>(t, [t] { return t->GetCharacterSpacing(); }, [t](float v) { t->SetCharacterSpacing(v); }, to,
                        duration);
}

}  // namespace Engine
