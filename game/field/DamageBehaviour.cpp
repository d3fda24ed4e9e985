/*
 * Turns a damage value into short text, styles it as a shielded, critical or plain hit, and runs
 * it through one timed showing. SetValue starts two routines: one reveals the number, the other
 * hides it and calls OnHide. Initialize must run before a number is reused, because SetValue only
 * switches the shield icon and burst on, never off.
 */
#include "game/field/DamageBehaviour.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "game/field/OutlineText.h"

namespace Korvane {

std::string DamageBehaviour::FormatDamage(double damage) {
    if (!std::isfinite(damage)) return "0";
    char buffer[64];
    // Negative values of any size also land here, so they are never abbreviated.
    if (damage < 10000) {
        std::snprintf(buffer, sizeof buffer, "%.0f", std::trunc(damage) + 0.0);  // + 0.0: no "-0"
        return buffer;
    }
    const char* unit = "B";
    double scaled = damage / 1000000000.0;
    if (damage < 10000000.0) {
        unit = "K";
        scaled = damage / 1000.0;
    } else if (damage < 1000000000.0) {
        unit = "M";
        scaled = damage / 1000000.0;
    }
    // Rounds, unlike the truncated small values: 12960 / 1000 = 12.96 prints as "13.0K".
    std::snprintf(buffer, sizeof buffer, "%.1f%s", scaled, unit);
    return buffer;
}

void DamageBehaviour::Deserialize(const Engine::Json& fields, Engine::TemplateContext& context) {
    Engine::Component::Deserialize(fields, context);
    // A missing or non-string field leaves the font path as it was.
    if (auto it = fields.find("OutlineFont"); it != fields.end() && it->is_string()) OutlineFont = it->get<std::string>();
    if (auto it = fields.find("NormalFont"); it != fields.end() && it->is_string()) NormalFont = it->get<std::string>();
}

void DamageBehaviour::Awake() {
    Engine::GameObject* go = GetGameObject();
    canvasGroup = go->GetComponent<Engine::CanvasGroup>();
    rt = GetTransform();
    explodeImage = go->GetComponent<Engine::Image>();
    animator = go->GetComponent<Engine::Animator>();
    if (Engine::GameObject* c = go->Find("Container")) childLayout = c->GetComponent<Engine::HorizontalLayoutGroup>();
    if (Engine::GameObject* t = go->Find("Container/DamageText")) damageText = t->GetComponent<OutlineText>();
    shieldIcon = go->Find("Container/ShieldIcon");
    // Read before any widening, so Initialize can restore it.
    if (Engine::RectTransform* r = Rect()) originSize = r->SizeDelta();
}

Engine::RectTransform* DamageBehaviour::Rect() const {
    Engine::Transform* t = rt.Get();
    return t ? t->AsRect() : nullptr;
}

void DamageBehaviour::StopShowing() {
    if (showCor) StopRoutine(showCor);
    if (hideCor) StopRoutine(hideCor);
    // Zero means that no routine is pending.
    showCor = hideCor = 0;
}

void DamageBehaviour::Initialize() {
    StopShowing();
    if (auto* icon = shieldIcon.Get()) icon->SetActive(false);
    if (auto* group = canvasGroup.Get()) group->SetAlpha(0);
    if (auto* burst = explodeImage.Get()) burst->SetEnabled(false);
    // A pooled number may have been widened for a long critical value.
    if (Engine::RectTransform* r = Rect()) r->SetSizeDelta(originSize);
}

void DamageBehaviour::UseFont(const std::string& font, bool outlined) {
    OutlineText* text = damageText.Get();
    if (!text) return;
    // An empty path keeps the current font; the outline still changes.
    if (!font.empty()) text->SetFont(font);
    text->SetOutline(outlined);
}

void DamageBehaviour::SetTextColor(const char* hex) {
    Engine::Color c;
    if (OutlineText* text = damageText.Get(); text && Engine::Color::TryParseHex(hex, c)) text->SetColor(c);
}

void DamageBehaviour::NormalColor() {
    if (OutlineText* text = damageText.Get()) text->SetColor(Engine::Color::White());
}
void DamageBehaviour::CriticalColor() { SetTextColor(criticalColor); }
void DamageBehaviour::ShieldColor() { SetTextColor(shieldColor); }

void DamageBehaviour::SetValue(double damage, bool useShield, bool isCriticalOrCrucial) {
    if (OutlineText* text = damageText.Get()) text->SetText(FormatDamage(damage));
    // A shield takes precedence: a shielded critical hit gets the shield look and no burst.
    if (useShield) {
        if (auto* icon = shieldIcon.Get()) icon->SetActive(true);
        ShieldColor();
        UseFont(NormalFont, false);
    } else if (isCriticalOrCrucial) {
        if (auto* burst = explodeImage.Get()) burst->SetEnabled(true);
        CriticalColor();
        UseFont(OutlineFont, true);
    } else {
        NormalColor();
        UseFont(OutlineFont, true);
    }
    // A hide timer left from an earlier value would otherwise cut this one short: set 1 s later,
    // it would vanish after 0.5 s.
    StopShowing();
    showCor = StartRoutine(Show());
    hideCor = StartRoutine(HideLater());
}

Engine::Routine DamageBehaviour::Show() {
    co_await Engine::Wait::EndOfFrame();
    co_await Engine::Wait::EndOfFrame();
    Engine::Image* burst = explodeImage.Get();
    Engine::RectTransform* r = Rect();
    if (burst && burst->Enabled() && r && childLayout) {
        const float w = childLayout->PreferredWidth() + 60;
        const Engine::Vector2 size = r->SizeDelta();
        // Keeps the proportions: a preferred width of 140 gives w = 200, so a 100 x 50 rect
        // becomes 200 x 100. The size.x test prevents division by zero.
        if (w > BurstMinWidth && size.x > 0) r->SetSizeDelta({w, size.y * w / size.x});
    }
    if (auto* group = canvasGroup.Get()) group->SetAlpha(1);
    // Without a controller or this state, the number still appears, just unanimated.
    if (Engine::Animator* a = animator.Get(); a && a->GetController() && a->GetController()->FindState(ShowState) >= 0)
        a->Play(ShowState, 0, 0);
    showCor = 0;
}

Engine::Routine DamageBehaviour::HideLater() {
    co_await Engine::Wait::Seconds(ShowSeconds);
    // Cleared before the callback, so that an Initialize called from it does not try to stop this
    // running routine.
    hideCor = 0;
    if (auto* group = canvasGroup.Get()) group->SetAlpha(0);
    if (OnHide) {
        // The copy stays valid even if the callback replaces or clears OnHide.
        auto callback = OnHide;
        callback(this);
    }
}

}  // namespace Korvane
