#pragma once
/// The level-up screen's number texts and its button look, shared by the character panel and the bullet rows.
#include <string>

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Korvane::LevelupFormat {

/// Coins as the screen shows them: up to 1000 the plain number, above it thousands with at most two decimals
/// and a "k" (1001 -> "1k", 1500 -> "1.5k", 2345 -> "2.35k").
std::string CostText(int cost);
/// An attack rounded to the nearest whole number (halves away from zero); 0 shows nothing.
std::string AtkText(float atk);
/// Makes the button live or not, with its caption; a dead button is drawn grey rather than tinted, so it
/// reads as off at a glance.
void SetButton(Engine::Button* button, Engine::Text* caption, bool live, const std::string& text);

/// The button's caption while a rank can be bought, and once the rank is as high as it may go.
std::string LevelupCaption();
std::string MaxCaption();

}  // namespace Korvane::LevelupFormat
