/*
 * Turns text ids into text in the player's language and keeps labels up to date when that language
 * changes. The setters find or add a LocalizedFormat on the label's object and give it the id, the
 * values and perhaps a fallback. It writes the label at once through Refresh, and again from the
 * callback it registers while enabled.
 */
#include "game/ui/UiText.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/localization/Localization.h"

namespace Korvane::UiText {

namespace {
// Made on first use like LocalizedText does, so code may ask before any template showed a text.
UIFrameWork::Localization& Languages() {
    using UIFrameWork::Localization;
    if (Localization* l = UIFrameWork::UiSingleton<Localization>::Instance()) return *l;
    return *UIFrameWork::UiSingleton<Localization>::Create();
}
}  // namespace

std::string Get(const std::string& id) { return Languages().GetText(id).value_or(id); }

std::string GetOr(const std::string& id, const std::string& fallback) { return Languages().GetText(id).value_or(fallback); }

std::string Format(const std::string& id, std::initializer_list<std::string> args) { return Fill(Get(id), args); }

std::string Fill(const std::string& pattern, std::initializer_list<std::string> args) {
    return Fill(pattern, std::vector<std::string>(args));
}

// One pass from left to right. With the single value "3", "Stage {0}/{1}" becomes "Stage 3/{1}".
std::string Fill(const std::string& pattern, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size();) {
        if (pattern[i] == '{') {
            const std::size_t close = pattern.find('}', i + 1);
            // Accepts one or two characters between the braces: "{}" fails the second test and
            // "{123}" the third. The limit also keeps the number small enough for stoul, which
            // throws on overflow.
            if (close != std::string::npos && close > i + 1 && close - i <= 3) {
                const std::string digits = pattern.substr(i + 1, close - i - 1);
                if (digits.find_first_not_of("0123456789") == std::string::npos) {
                    const std::size_t index = std::stoul(digits);
                    if (index < values.size()) {
                        // The value goes straight to the output and the scan resumes after the
                        // brace, so a "{1}" inside a value is not replaced in turn.
                        out += values[index];
                        i = close + 1;
                        continue;
                    }
                }
            }
        }
        // Whatever is not a valid marker is copied one character at a time, so a stray "{" does
        // not hide a real marker behind it.
        out += pattern[i++];
    }
    return out;
}

namespace {
LocalizedFormat& FormatOn(Engine::Text& label) {
    Engine::GameObject* go = label.GetGameObject();
    // Reusing the component keeps one id per label; a second one would write its own text over the
    // first at a language change.
    LocalizedFormat* format = go->GetComponent<LocalizedFormat>();
    return format ? *format : *go->AddComponent<LocalizedFormat>();
}
}  // namespace

void SetFormatted(Engine::Text* label, const std::string& id, std::vector<std::string> args) {
    if (label) FormatOn(*label).Show(id, std::move(args));
}

void SetKeyed(Engine::Text* label, const std::string& id, const std::string& fallback) {
    if (label) FormatOn(*label).Show(id, {}, fallback);
}

void SetPlain(Engine::Text* label, const std::string& text) {
    if (!label) return;
    // Only an existing component needs emptying; a label that never had an id gets none added.
    if (LocalizedFormat* format = label->GetGameObject()->GetComponent<LocalizedFormat>()) format->Show({}, {});
    label->SetText(text);
}

void LocalizedFormat::Show(const std::string& id, std::vector<std::string> args, std::optional<std::string> fallback) {
    _id = id;
    _args = std::move(args);
    _fallback = std::move(fallback);
    Refresh();
}

void LocalizedFormat::Refresh() {
    if (_id.empty()) return;
    Engine::Text* label = GetComponent<Engine::Text>();
    if (!label) return;
    if (_fallback) {
        label->SetText(Fill(GetOr(_id, *_fallback), _args));
    } else {
        label->SetText(Fill(Get(_id), _args));
    }
}

void LocalizedFormat::OnEnable() {
    if (callbackId) return;
    // The callback holds a Ref instead of `this`, so a call that comes after the component is gone
    // does nothing.
    Engine::Ref<LocalizedFormat> self(this);
    callbackId = Languages().Register([self] {
        if (LocalizedFormat* f = self.Get()) f->Refresh();
    });
}

void LocalizedFormat::OnDisable() {
    if (!callbackId) return;
    using UIFrameWork::Localization;
    // Asks for the instance directly, not through Languages(), which would create a Localization
    // merely to unregister from it.
    if (Localization* l = UIFrameWork::UiSingleton<Localization>::Instance()) l->UnRegister(callbackId);
    callbackId = 0;
}

}  // namespace Korvane::UiText
