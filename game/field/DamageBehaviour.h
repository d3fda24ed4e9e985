#pragma once
/// DamageBehaviour: one floating damage number on the upper canvas. It pops in two frames after its value is
/// set (once the layout has settled), floats up while it fades, and hands itself back through OnHide 1.5 s
/// after SetValue.
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "game/field/OutlineText.h"

namespace Korvane {



class DamageBehaviour : public Engine::Component {
public:
    static constexpr const char* shieldColor = "#9A64F2";
    static constexpr const char* criticalColor = "#C2F613";
    static constexpr float ShowSeconds = 1.5f;
    /// The burst behind a critical number grows past this width (design pixels) to fit a long number.
    static constexpr float BurstMinWidth = 173;
    static constexpr const char* ShowState = "show";

    /// The number's text: below 10000 the value truncated; else one decimal of thousands below ten million
    /// ("12.3K"), of millions below a billion ("25.0M"), else of billions ("3.0B").
    static std::string FormatDamage(double damage);

    /// Ready for a new value: shield icon hidden, transparent, no burst, original size.
    void Initialize();
    void SetValue(double damage, bool useShield, bool isCriticalOrCrucial);
    void NormalColor();
    void CriticalColor();
    void ShieldColor();

    /// Called when the number has finished showing (the pool takes it back).
    std::function<void(DamageBehaviour*)> OnHide;

    /// Font resource paths set on the template: the bold outlined face and the plain one.
    std::string OutlineFont;
    std::string NormalFont;

    OutlineText* DamageText() const { return damageText.Get(); }
    Engine::GameObject* ShieldIcon() const { return shieldIcon.Get(); }
    Engine::Image* ExplodeImage() const { return explodeImage.Get(); }
    Engine::CanvasGroup* Group() const { return canvasGroup.Get(); }
    Engine::RectTransform* Rect() const;

    /// Fields: "OutlineFont", "NormalFont" (font resource paths).
    void Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) override;

protected:
    void Awake() override;

private:
    void UseFont(const std::string& font, bool outlined);
    void SetTextColor(const char* hex);
    void StopShowing();
    Engine::Routine Show();
    Engine::Routine HideLater();
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Transform> rt;
    Engine::Ref<Engine::Image> explodeImage;
    Engine::Ref<Engine::HorizontalLayoutGroup> childLayout;
    Engine::Ref<OutlineText> damageText;
    Engine::Ref<Engine::GameObject> shieldIcon;
    Engine::Ref<Engine::Animator> animator;
    Engine::Vector2 originSize;
    Engine::RoutineId showCor = 0;
    Engine::RoutineId hideCor = 0;
};

}  // namespace Korvane
