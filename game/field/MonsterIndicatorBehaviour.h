#pragma once
/// MonsterIndicatorBehaviour: one entry of a monster's act row: a frame with one or two act icons and a mask
/// that dims it outside the monster's turn. The frame shows whether the act is next, waiting or done.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace Korvane {

class MonsterIndicatorBehaviour : public Engine::Component {
public:
    static constexpr float originScaleSingle = 0.8f;
    static constexpr float originScaleDouble = 0.5f;
    static constexpr float amplifiedFactor = 0.4f;
    /// The frame is drawn at this fraction of its picture's size.
    static constexpr float FrameScale = 0.5f;
    static constexpr float DimmedAlpha = 0.58f;
    static constexpr const char* FrameFormat = "Art/Icon/UI/Battle/indicator_format";
    static constexpr const char* FrameNext = "Art/Icon/UI/Battle/indicator_next";
    static constexpr const char* FrameDone = "Art/Icon/UI/Battle/indicator_done";

    /// One icon (a missing sprite shows the frame alone).
    void SetContent(Engine::SpritePtr s);
    /// Two icons side by side.
    void SetContent(Engine::SpritePtr s1, Engine::SpritePtr s2);
    /// Lit (mask clear) during the monster's turn, dimmed otherwise.
    void Active(bool active);
    /// Marks the act as the next one: highlighted frame, icons enlarged.
    void WaitExecute();
    /// Back to the plain frame and base sizes.
    void ResetState();
    /// Marks the act done; a two-icon entry needs two calls (one per sub-act).
    void Executed();
    void Amplify();
    void Reduce();

    int Mode() const { return mode; }
    int ExecutedCount() const { return executedCount; }
    Engine::SpriteRenderer* Frame() const { return selfSr.Get(); }
    Engine::SpriteRenderer* Icon1() const { return iconSr1.Get(); }
    Engine::SpriteRenderer* Icon2() const { return iconSr2.Get(); }
    Engine::SpriteRenderer* Mask() const { return maskSr.Get(); }

protected:
    void Awake() override;

private:
    void SetFrame(const char* path);
    static void SetScale(Engine::SpriteRenderer* sr, float scale);
    Engine::Ref<Engine::SpriteRenderer> selfSr;
    Engine::Ref<Engine::SpriteRenderer> iconSr1;
    Engine::Ref<Engine::SpriteRenderer> iconSr2;
    Engine::Ref<Engine::SpriteRenderer> maskSr;
    Engine::Color maskOriginColor;
    int mode = 0;
    int executedCount = 0;
};

}  // namespace Korvane
