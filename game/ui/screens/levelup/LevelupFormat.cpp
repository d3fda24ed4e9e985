/*
 * Turns costs and attacks into short texts and sets a button's state, face and caption together.
 */
#include "game/ui/screens/levelup/LevelupFormat.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIResourceCache.h"
#include "game/ui/UiText.h"

namespace Korvane::LevelupFormat {

std::string CostText(int cost) {
    if (cost <= 1000) return std::to_string(cost);
    char buffer[32];
    // Hundredths rounded once, in integers, so 1005 gives "1.01k" and never a binary-fraction "1k".
    const long long hundredths = (static_cast<long long>(cost) + 5) / 10;
    // 2345 gives 235, printed as "2.35"; 2000 gives 200, printed as "2.00", whose zeros and then
    // the point are stripped to leave "2k".
    std::snprintf(buffer, sizeof buffer, "%lld.%02lld", hundredths / 100, hundredths % 100);
    std::string text = buffer;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text + "k";
}

std::string AtkText(float atk) {
    const double rounded = std::round(static_cast<double>(atk));
    // An attack of 0.4 rounds to 0 and so gives an empty text, as do NaN and infinity.
    if (rounded == 0 || !std::isfinite(rounded)) return {};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", rounded);
    return buffer;
}

std::string LevelupCaption() { return UiText::Get("levelup.button"); }

std::string MaxCaption() { return UiText::Get("levelup.max"); }

void SetButton(Engine::Button* button, Engine::Text* caption, bool live, const std::string& text) {
    // Either pointer may be null; the quick level-up button passes no caption and keeps its own
    // text.
    if (caption) caption->SetText(text);
    if (!button) return;
    button->SetInteractable(live);
    // A missing sprite leaves the old face, but the button's state is already set.
    if (auto* face = button->GetGameObject()->GetComponent<Engine::Image>())
        if (Engine::SpritePtr sprite = UIResourceCache::Get(live ? "Art/Icon/UI/btn_gold" : "Art/Icon/UI/btn_grey"))
            face->SetSprite(sprite);
}

}  // namespace Korvane::LevelupFormat
