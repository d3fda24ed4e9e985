#pragma once
/// Registration of the localisation components (LocalizedText, TextSpacing) with the template registry.
namespace Korvane::UIFrameWork {
void RegisterLocalizationComponents();
}
