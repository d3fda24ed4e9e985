#pragma once
/// Localization: the current language's text table, a JSON object of text ids read from a language
/// resource ("Localization/Chinese" or "Localization/English"), and the callbacks run after a change. The
/// player's choice is the setting "Language" ("zh-cn" or "en"), read when the table is made.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Json.h"
#include "framework/core/UiSingleton.h"

namespace Korvane::UIFrameWork {

class Localization {
public:
    static inline const std::string CHINESE = "Localization/Chinese";
    static inline const std::string ENGLISH = "Localization/English";

    const std::string& Language() const { return _language; }
    /// Remembers the resource path and loads its table; when the resource is missing or is not a JSON
    /// object the previous table stays (with a logged warning).
    void SetLanguage(const std::string& resourcePath);

    /// "zh-cn..." selects Chinese, "en..." English, remembered in the settings for the next start; any other
    /// code changes nothing and runs no callback.
    void ChangeLanguage(const std::string& lang);
    /// "zh-cn" or "en": the code of the language shown now.
    std::string LanguageCode() const { return _language == ENGLISH ? "en" : "zh-cn"; }

    static constexpr const char* languageKey = "Language";

    using Callback = std::function<void()>;
    /// Adds a callback run after every language change; the id removes it again.
    int Register(Callback callback);
    void UnRegister(int id);

    /// The text stored under id; nothing when the id is absent (or no table is loaded, logged as an error).
    std::optional<std::string> GetText(const std::string& id) const;
    bool HasTable() const { return _languageNode != nullptr; }

private:
    friend class UiSingleton<Localization>;
    Localization();

    std::string _language;
    std::shared_ptr<const Engine::Json> _languageNode;  ///< an object, shared with the resources' cache
    std::map<int, Callback> mCallback;
    int nextCallbackId = 1;
};

}  // namespace Korvane::UIFrameWork
