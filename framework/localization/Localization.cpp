/*
 * Loads the text table for the chosen language and answers text lookups from it. The constructor
 * picks the language from the settings. A later change loads the new table, stores the choice and
 * then runs the registered callbacks, so their lookups see the new texts when loading worked.
 */
#include "framework/localization/Localization.h"

#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"

namespace Korvane::UIFrameWork {

Localization::Localization() {
    // A prefix test: "en-us" also gives English, while a missing setting or another code gives
    // Chinese.
    const bool english = Engine::World::HasCurrent() &&
                         Engine::World::Current().Settings().GetString(languageKey, "zh-cn").rfind("en", 0) == 0;
    SetLanguage(english ? ENGLISH : CHINESE);
}

void Localization::SetLanguage(const std::string& resourcePath) {
    _language = resourcePath;
    if (!Engine::World::HasCurrent()) return;
    try {
        // The table is parsed once per run: the splash and the game scene each make a Localization.
        auto table = Engine::World::Current().GetResources().ParseText(resourcePath);
        if (!table) {
            Engine::Log::Warning("Localization: no language resource " + resourcePath);
            return;
        }
        // Caught just below, so a wrong JSON shape is logged like a parse error and _languageNode
        // keeps its old table.
        if (!table->is_object()) throw std::runtime_error("not a JSON object of text ids");
        _languageNode = std::move(table);
    } catch (const std::exception& e) {
        Engine::Log::Warning("Localization: " + resourcePath + " is unusable: " + e.what());
    }
}

void Localization::ChangeLanguage(const std::string& lang) {
    if (lang.rfind("zh-cn", 0) == 0) SetLanguage(CHINESE);
    else if (lang.rfind("en", 0) == 0) SetLanguage(ENGLISH);
    else return;
    if (Engine::World::HasCurrent()) Engine::World::Current().Settings().SetString(languageKey, LanguageCode());
    // Copied first: a callback may register or remove callbacks.
    std::vector<Callback> callbacks;
    // Map order is id order, so callbacks run in the order they were registered; one removed
    // during the run is still called.
    for (const auto& [id, cb] : mCallback) callbacks.push_back(cb);
    for (const auto& cb : callbacks)
        if (cb) cb();
}

int Localization::Register(Callback callback) {
    // Ids start at 1, which leaves 0 free for callers to mean "not registered".
    const int id = nextCallbackId++;
    mCallback.emplace(id, std::move(callback));
    return id;
}

void Localization::UnRegister(int id) { mCallback.erase(id); }

std::optional<std::string> Localization::GetText(const std::string& id) const {
    if (!_languageNode) {
        Engine::Log::Error("Localization: no language table loaded (" + _language + ")");
        return std::nullopt;
    }
    auto it = _languageNode->find(id);
    if (it == _languageNode->end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace Korvane::UIFrameWork
