/*
 * Registers the two text components under the string names "LocalizedText" and "TextSpacing", both
 * in one call.
 */
#include "framework/localization/LocalizationModule.h"

#include "engine/content/Template.h"
#include "framework/localization/LocalizedText.h"
#include "framework/localization/TextSpacing.h"

namespace Korvane::UIFrameWork {

void RegisterLocalizationComponents() {
    Engine::ComponentRegistry::Register<LocalizedText>("LocalizedText");
    Engine::ComponentRegistry::Register<TextSpacing>("TextSpacing");
}

}  // namespace Korvane::UIFrameWork
