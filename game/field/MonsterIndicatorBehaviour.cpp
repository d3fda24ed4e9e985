/*
 * Drives the look of one act entry by swapping the frame picture, scaling the icons and fading the
 * mask. Awake finds the renderers; SetContent fills the icons, sets mode (0 for one icon, 1 for
 * two) and goes back to the plain frame, and WaitExecute and Executed then move the entry through
 * its states. Those states scale by mode, so content comes first. Active touches the mask's colour
 * alone, whatever the state.
 */
#include "game/field/MonsterIndicatorBehaviour.h"

#include "engine/core/GameObject.h"
#include "game/field/FieldSprites.h"

namespace Korvane {

namespace {
Engine::SpriteRenderer* ChildRenderer(Engine::GameObject* go, const char* path) {
    Engine::GameObject* child = go->Find(path);
    return child ? child->GetComponent<Engine::SpriteRenderer>() : nullptr;
}
}  // namespace

void MonsterIndicatorBehaviour::Awake() {
    selfSr = GetComponent<Engine::SpriteRenderer>();
    iconSr1 = ChildRenderer(GetGameObject(), "Icon1");
    iconSr2 = ChildRenderer(GetGameObject(), "Icon2");
    maskSr = ChildRenderer(GetGameObject(), "Mask");
    // Remembered so that Active can change the alpha and still keep the mask's own tint.
    if (auto* mask = maskSr.Get()) maskOriginColor = mask->GetColor();
    // The frame is scaled through its drawn size, so that the icons above it keep their own scale.
    if (auto* frame = selfSr.Get(); frame && frame->GetSprite())
        frame->SetSize(frame->GetSprite()->WorldSize() * FrameScale);
    SetScale(iconSr1.Get(), originScaleSingle);
    SetScale(iconSr2.Get(), originScaleSingle);
}

void MonsterIndicatorBehaviour::SetScale(Engine::SpriteRenderer* sr, float scale) {
    if (sr) sr->GetTransform()->SetLocalScale({scale, scale, 1});
}

// When no sprite comes back for path, the old picture stays. The size is set again with each
// picture because it derives from that picture's own WorldSize.
void MonsterIndicatorBehaviour::SetFrame(const char* path) {
    Engine::SpriteRenderer* frame = selfSr.Get();
    if (!frame) return;
    Engine::SpritePtr sprite = FieldSprites::Get(path);
    if (!sprite) return;
    frame->SetSprite(sprite);
    frame->SetSize(sprite->WorldSize() * FrameScale);
}

void MonsterIndicatorBehaviour::SetContent(Engine::SpritePtr s) {
    if (auto* icon = iconSr1.Get()) {
        icon->SetSprite(std::move(s));
        icon->GetGameObject()->SetActive(true);
        icon->GetTransform()->SetLocalPosition({-0.05f, 0.05f, 0});
    }
    SetScale(iconSr1.Get(), originScaleSingle);
    if (auto* icon = iconSr2.Get()) icon->GetGameObject()->SetActive(false);
    // Must be set before ResetState, since Reduce reads mode to choose the base scale and whether
    // to touch the second icon.
    mode = 0;
    ResetState();
}

void MonsterIndicatorBehaviour::SetContent(Engine::SpritePtr s1, Engine::SpritePtr s2) {
    if (auto* icon = iconSr1.Get()) {
        icon->SetSprite(std::move(s1));
        icon->GetGameObject()->SetActive(true);
        icon->GetTransform()->SetLocalPosition({-0.18f, 0.05f, 0});
    }
    if (auto* icon = iconSr2.Get()) {
        icon->SetSprite(std::move(s2));
        icon->GetGameObject()->SetActive(true);
        icon->GetTransform()->SetLocalPosition({0.08f, 0.05f, 0});
    }
    SetScale(iconSr1.Get(), originScaleDouble);
    SetScale(iconSr2.Get(), originScaleDouble);
    mode = 1;
    ResetState();
}

void MonsterIndicatorBehaviour::Active(bool active) {
    Engine::SpriteRenderer* mask = maskSr.Get();
    if (!mask) return;
    Engine::Color c = maskOriginColor;
    c.a = active ? 0.0f : DimmedAlpha;
    mask->SetColor(c);
}

void MonsterIndicatorBehaviour::WaitExecute() {
    SetFrame(FrameNext);
    Amplify();
}

void MonsterIndicatorBehaviour::ResetState() {
    SetFrame(FrameFormat);
    Reduce();
}

void MonsterIndicatorBehaviour::Executed() {
    // With two icons the first call raises the count to 1 and returns, leaving the frame and sizes
    // as they were; the second reaches 2 and goes on. With one icon the test stops at mode and
    // nothing is counted.
    if (mode == 1 && ++executedCount < 2) return;
    SetFrame(FrameDone);
    Reduce();
    executedCount = 0;
}

// Sets base plus a fixed amount, so repeated calls do not grow the icons further: a single icon
// goes from 0.8 to 1.2, a pair from 0.5 to 0.9.
void MonsterIndicatorBehaviour::Amplify() {
    const float base = mode == 0 ? originScaleSingle : originScaleDouble;
    SetScale(iconSr1.Get(), base + amplifiedFactor);
    if (mode == 1) SetScale(iconSr2.Get(), base + amplifiedFactor);
    SetScale(maskSr.Get(), 1.5f);
}

void MonsterIndicatorBehaviour::Reduce() {
    const float base = mode == 0 ? originScaleSingle : originScaleDouble;
    SetScale(iconSr1.Get(), base);
    if (mode == 1) SetScale(iconSr2.Get(), base);
    SetScale(maskSr.Get(), 1.0f);
}

}  // namespace Korvane
