#pragma once
/// ArrowBehaviour: the avatar's two aim arrows: the solid one shows the current aim, the dashed one the
/// previous shot. Both start hidden; angles are world z rotations in degrees.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace Korvane {

class ArrowBehaviour : public Engine::Component {
public:
    void ShowCur(float angle);
    void ShowLast(float angle);
    void HideCur();
    void HideLast();
    /// Solid arrow sorting order = layer + 1, dashed = layer.
    void SetLayer(int layer);

    Engine::Transform* SolidArrow() const { return solidArrowTr.Get(); }
    Engine::Transform* DashedArrow() const { return dashedArrowTr.Get(); }

protected:
    void Awake() override;

private:
    static void Show(Engine::Transform* arrow, float angle);
    static void Hide(Engine::Transform* arrow);
    Engine::Ref<Engine::Transform> solidArrowTr;
    Engine::Ref<Engine::Transform> dashedArrowTr;
    Engine::Ref<Engine::SpriteRenderer> solidRender;
    Engine::Ref<Engine::SpriteRenderer> dashedRender;
};

}  // namespace Korvane
